// The editor in the page: the title, keys, the mouse and pastes, as a user gives them.
import assert from 'node:assert/strict';
import { after, before, beforeEach, afterEach, test } from 'node:test';

import { moveMouseTo, openBrowser, parkPointer, press, rowHas, servePage, showsText, startEditor,
         waitForScreen } from './support.mjs';

let server;
let browser;

before(async () => { server = await servePage(); });
after(() => server.close());
beforeEach(async () => { browser = await openBrowser(); });
afterEach(async () => {
  await browser.close();
  assert.deepEqual(browser.errors, []);
});

test('the title screen appears, and a key passes it', async () => {
  const { page } = browser;
  await page.goto(server.url);
  const rows = await waitForScreen(page, showsText('Press any key to continue'), 'the title');
  assert.equal(rows.length, 25);
  assert.match(rows.join('\n'), /TIVA Version 1\.00/);
  assert.match(rows[2], /██/);
  await page.keyboard.press('Enter');
  await waitForScreen(page, showsText('F10=More'), 'the main menu');
});

test('a box drawn with the keys shows its line characters joined in the rows', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  // The pointer puts the cursor where the box starts; the keys do the rest.
  await moveMouseTo(page, 10, 5);
  await press(page, 'F2', 'Enter', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'Enter');
  const rows = await waitForScreen(page, rowHas(7, 10, '└──┘'), 'the box');
  assert.equal(rows[4].substr(9, 4), '┌──┐');
  assert.equal(rows[5].substr(9, 4), '│  │');
  // Esc leaves Shapes, F1 shows the main menu's help, Esc leaves it again.
  await press(page, 'Escape', 'F1');
  await waitForScreen(page, (r) => !r[4].includes('┌──┐'), 'the help page');
  await press(page, 'Escape');
  await parkPointer(page);
  await waitForScreen(page, rowHas(5, 10, '┌──┐'), 'the box again after help');
});

test('F-keys reach the editor also as Alt-digits, and Ctrl-Z takes a change back', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await moveMouseTo(page, 3, 3);
  await press(page, 'Alt+3');
  await waitForScreen(page, showsText('Lines  '), 'Lines mode from Alt-3');
  await press(page, 'Enter', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'Enter');
  await waitForScreen(page, rowHas(3, 3, '────'), 'the line');
  await press(page, 'Control+z');
  await waitForScreen(page, rowHas(3, 3, '    '), 'the line taken back');
});

test('two clicks draw a line in Lines mode', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await press(page, 'F3');
  await waitForScreen(page, showsText('Lines  '), 'Lines mode');
  await moveMouseTo(page, 5, 10, 4);
  await page.mouse.down();
  await page.mouse.up();
  await moveMouseTo(page, 20, 10, 8);
  await page.mouse.down();
  await page.mouse.up();
  await parkPointer(page);
  await waitForScreen(page, rowHas(10, 5, '─'.repeat(16)), 'the line from the clicks');
});

test('a drag with the left button draws a line in Lines mode', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await press(page, 'F3');
  await waitForScreen(page, showsText('Lines  '), 'Lines mode');
  await moveMouseTo(page, 5, 12, 4);
  await page.mouse.down();
  await moveMouseTo(page, 30, 12, 12);
  await page.mouse.up();
  await parkPointer(page);
  // One line, one step: the button held down drew nothing more.
  await waitForScreen(page, rowHas(12, 4, ' ' + '─'.repeat(26) + ' '), 'the dragged line');
  await press(page, 'Control+z');
  await waitForScreen(page, (rows) => !rows[11].includes('─'), 'the line taken back whole');
});

test('a bracketed paste lands at the cursor as one step', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await moveMouseTo(page, 30, 8);
  // What the browser does on a paste: xterm.js wraps the text in the bracketed-paste marks.
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', '┌─┐\n│A│\n└─┘');
    document.querySelector('#screen textarea').dispatchEvent(
      new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  });
  await parkPointer(page);
  const rows = await waitForScreen(page, rowHas(10, 30, '└─┘'), 'the pasted drawing');
  assert.equal(rows[7].substr(29, 3), '┌─┐');
  assert.equal(rows[8].substr(29, 3), '│A│');
  await press(page, 'Control+z');
  await waitForScreen(page, rowHas(9, 30, '   '), 'the paste taken back');
});

test('a page too small for 80 x 25 shows the notice until it grows again', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await moveMouseTo(page, 2, 2);
  await press(page, 'F3', 'Enter', 'ArrowRight', 'ArrowRight', 'Enter');
  await waitForScreen(page, rowHas(2, 2, '───'), 'the line');
  await page.setViewportSize({ width: 500, height: 300 });
  await waitForScreen(page, (rows) => rows[0].trim() === 'Make the window at least 80 × 25' &&
                                      /^This window: \d+ × 25 *$/.test(rows[1]), 'the notice');
  // Keys typed meanwhile are not acted on.
  await press(page, 'Escape', 'F4');
  await page.setViewportSize({ width: 1280, height: 720 });
  await waitForScreen(page, rowHas(2, 2, '───'), 'the drawing back whole');
  await waitForScreen(page, showsText('Lines  '), 'Lines mode still running');
});
