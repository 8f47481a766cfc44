// Files in the page: kept in the browser's storage across reloads, dropped in, downloaded, and
// Install's settings kept the same way.
import assert from 'node:assert/strict';
import { after, afterEach, before, beforeEach, test } from 'node:test';

import { listedFiles, moveMouseTo, openBrowser, parkPointer, press, rowHas, servePage, showsText,
         startEditor, waitForFile, waitForScreen, waitUntilStored } from './support.mjs';

let server;
let browser;

before(async () => { server = await servePage(); });
after(() => server.close());
beforeEach(async () => { browser = await openBrowser(); });
afterEach(async () => {
  await browser.close();
  assert.deepEqual(browser.errors, []);
});

async function drawBox(page, column, row) {
  await moveMouseTo(page, column, row);
  await press(page, 'F2', 'Enter', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'Enter', 'Escape');
  await parkPointer(page);
  await waitForScreen(page, rowHas(row, column, '┌──┐'), 'the box');
}

// F10 F3 F2: the picker of existing names, then a new name typed.
async function saveDocument(page, name) {
  await press(page, 'F10', 'F3', 'F2');
  await waitForScreen(page, showsText('Files:'), 'the picker of the save dialog');
  await press(page, 'Escape');
  await waitForScreen(page, showsText('SELECT FILE NAME'), 'the name field');
  await page.keyboard.type(name);
  await press(page, 'Enter');
  // Row 25 names the file until the next key, which the More menu then takes as usual.
  await waitForScreen(page, showsText('Saved ' + name + '.pic'), 'the saved file named on row 25');
}

// F10 F2 F2 and the picker's first file.
async function loadFirstDocument(page, name) {
  await press(page, 'F10', 'F2', 'F2');
  await waitForScreen(page, showsText('║' + name), 'the picker listing ' + name);
  await press(page, 'Enter');
}

async function dropFile(page, name, text) {
  await page.evaluate(([fileName, content]) => {
    const data = new DataTransfer();
    data.items.add(new File([content], fileName, { type: 'text/plain' }));
    const target = document.getElementById('screen');
    for (const type of ['dragenter', 'dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
    }
  }, [name, text]);
}

test('a saved drawing is still there after a reload and loads back', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await drawBox(page, 4, 3);
  await saveDocument(page, 'BOX');
  await waitForFile(page, 'BOX.pic');
  await waitUntilStored(page);
  await page.reload();
  await startEditor(page, server.url);
  assert.deepEqual(await listedFiles(page), ['BOX.pic']);
  await loadFirstDocument(page, 'BOX.pic');
  await parkPointer(page);
  const rows = await waitForScreen(page, rowHas(5, 4, '└──┘'), 'the loaded box');
  assert.equal(rows[2].substr(3, 4), '┌──┐');
});

test('a file dropped onto the page lands in the data directory and loads', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await dropFile(page, 'flow.pic', '╔══╗\r\n║ok║\r\n╚══╝\r\n');
  // A text drawing of another name comes in as a PIC file; names with a folder part or hidden
  // ones are refused.
  await dropFile(page, 'notes.txt', 'x');
  await dropFile(page, '.hidden.pic', 'x');
  await waitForFile(page, 'notes.pic');
  assert.deepEqual(await listedFiles(page), ['flow.pic', 'notes.pic']);
  assert.match(await page.textContent('#files-status'), /\.hidden\.pic was not added/);
  await loadFirstDocument(page, 'flow.pic');
  await parkPointer(page);
  const rows = await waitForScreen(page, rowHas(3, 1, '╚══╝'), 'the dropped drawing');
  assert.equal(rows[1].substr(0, 4), '║ok║');
});

test('the panel downloads a drawing as PIC, UTF-8 text and SVG', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await drawBox(page, 1, 1);
  await saveDocument(page, 'PLAN');
  await waitForFile(page, 'PLAN.pic');
  const fetch = async (label) => {
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click(`#file-list li:has-text("PLAN.pic") button:text-is("${label}")`),
    ]);
    const chunks = [];
    for await (const chunk of await download.createReadStream()) chunks.push(chunk);
    return { name: download.suggestedFilename(), bytes: Buffer.concat(chunks) };
  };
  const pic = await fetch('PIC');
  assert.equal(pic.name, 'PLAN.pic');
  // Code page 437 with CR LF line ends: ┌ is byte DA, ─ C4.
  assert.deepEqual([...pic.bytes.subarray(0, 4)], [0xda, 0xc4, 0xc4, 0xbf]);
  assert.equal(pic.bytes.subarray(80, 82).toString('latin1'), '\r\n');
  const text = await fetch('Text');
  assert.equal(text.name, 'PLAN.txt');
  assert.equal(text.bytes.toString('utf8'), '┌──┐\n│  │\n└──┘\n');
  const svg = await fetch('SVG');
  assert.equal(svg.name, 'PLAN.svg');
  assert.match(svg.bytes.toString('utf8'), /<svg[^>]*>[\s\S]*<\/svg>\s*$/);
});

test("Install's settings are kept across a reload", async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await press(page, 'F10', 'F8', 'Enter', '2', 'Enter');
  await waitForScreen(page, showsText('Settings stored in ~/.config/tiva/settings'), 'the message');
  await waitUntilStored(page);
  await page.reload();
  await startEditor(page, server.url);
  await press(page, 'F10', 'F8');
  await waitForScreen(page, rowHas(18, 48, '2'), 'the form-feed setting kept');
});
