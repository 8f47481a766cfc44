// What the page adds around the terminal: the bell as a flash, copies to the browser's clipboard,
// and a question before leaving unsaved work.
import assert from 'node:assert/strict';
import { after, afterEach, before, beforeEach, test } from 'node:test';

import { moveMouseTo, openBrowser, parkPointer, press, rowHas, servePage, showsText, startEditor,
         waitForScreen } from './support.mjs';

let server;
let browser;

before(async () => { server = await servePage(); });
after(() => server.close());
beforeEach(async () => {
  browser = await openBrowser({ permissions: ['clipboard-read', 'clipboard-write'] });
});
afterEach(async () => {
  await browser.close();
  assert.deepEqual(browser.errors, []);
});

async function drawBox(page) {
  await moveMouseTo(page, 3, 2);
  await press(page, 'F2', 'Enter', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'Enter', 'Escape');
  await parkPointer(page);
  await waitForScreen(page, rowHas(2, 3, '┌──┐'), 'the box');
}

test('the bell is a short flash of the screen', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await drawBox(page);
  await press(page, 'Escape');
  await waitForScreen(page, showsText('Are you sure you want to exit?'), 'the quit question');
  await page.evaluate(() => {
    window.flashes = [];
    const screen = document.getElementById('screen');
    new MutationObserver(() => window.flashes.push(screen.classList.contains('bell')))
      .observe(screen, { attributes: true, attributeFilter: ['class'] });
  });
  // Neither Y nor N: the question rings the bell and stays.
  await press(page, 'x');
  await page.waitForFunction(() => window.flashes.length >= 2, null, { timeout: 5000 });
  assert.deepEqual(await page.evaluate(() => window.flashes.slice(0, 2)), [true, false]);
  await waitForScreen(page, showsText('Are you sure you want to exit?'), 'the question still');
});

test("a block copied with the Save menu's Export lands on the browser's clipboard", async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await drawBox(page);
  await press(page, 'F10', 'F3', 'F4', 'F4');
  await waitForScreen(page, showsText('Copy to Clipboard'), 'the marking of the block');
  for (const [column, row] of [[3, 2], [6, 4]]) {
    await moveMouseTo(page, column, row, 4);
    await page.mouse.down();
    await page.mouse.up();
  }
  await page.waitForFunction(() => document.getElementById('files-status').textContent !== '');
  assert.equal(await page.textContent('#files-status'), 'Copied to the clipboard.');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '┌──┐\n│  │\n└──┘\n');
});

test('unsaved work makes the page ask before it is left', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  const leaving = () => page.evaluate(() => {
    const event = new Event('beforeunload', { cancelable: true });
    window.dispatchEvent(event);
    return event.defaultPrevented;
  });
  assert.equal(await leaving(), false);
  await drawBox(page);
  assert.equal(await leaving(), true);
});
