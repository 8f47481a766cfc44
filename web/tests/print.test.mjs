// Printing in the page: the browser's print dialog with the editor's pages as text.
import assert from 'node:assert/strict';
import { after, afterEach, before, beforeEach, test } from 'node:test';

import { moveMouseTo, openBrowser, parkPointer, press, rowHas, screenRows, servePage, showsText,
         startEditor, waitForFile, waitForScreen } from './support.mjs';

let server;
let browser;

before(async () => { server = await servePage(); });
after(() => server.close());
beforeEach(async () => {
  browser = await openBrowser();
  // The dialog itself belongs to the browser: the tests count its openings and read the pages it
  // would print.
  await browser.page.addInitScript(() => {
    window.printDialogs = 0;
    window.print = () => { window.printDialogs += 1; };
  });
});
afterEach(async () => {
  await browser.close();
  assert.deepEqual(browser.errors, []);
});

async function printedPages(page, dialogs) {
  await page.waitForFunction((count) => window.printDialogs === count, dialogs);
  return page.$$eval('#print-pages .print-page', (pages) => pages.map((p) => p.textContent));
}

async function drawBox(page) {
  await moveMouseTo(page, 3, 2);
  await press(page, 'F2', 'Enter', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'Enter', 'Escape');
  await parkPointer(page);
  await waitForScreen(page, rowHas(2, 3, '┌──┐'), 'the box');
}

test('Print Screen opens the print dialog with the editing area as one page', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await drawBox(page);
  await press(page, 'F10', 'F4');
  await waitForScreen(page, showsText('Print Screen'), 'the Print menu');
  await press(page, 'F2');
  const [screen] = await printedPages(page, 1);
  const lines = screen.split('\n');
  assert.equal(lines.length, 24);
  assert.equal(lines[1].substr(2, 4), '┌──┐');
  assert.equal(lines[3].substr(2, 4), '└──┘');
  // The printer is always ready here.
  const rows = await screenRows(page);
  assert.doesNotMatch(rows[24], /NOT READY/);
});

test('Print Document prints the chosen pages with the margin and page numbers', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await drawBox(page);
  await press(page, 'F10', 'F3', 'F2', 'Escape');
  await waitForScreen(page, showsText('SELECT FILE NAME'), 'the name field');
  await page.keyboard.type('PAGES');
  await press(page, 'Enter', 'Escape', 'F10', 'F4', 'F3');
  await waitForScreen(page, showsText('║PAGES.pic'), 'the picker');
  await press(page, 'Enter');
  await waitForScreen(page, showsText('First Page =>'), 'the print form');
  await page.keyboard.type('113p');
  const pages = await printedPages(page, 1);
  assert.equal(pages.length, 1);
  const lines = pages[0].split('\n');
  assert.equal(lines.length, 61);
  assert.equal(lines[1].trimEnd(), '     ┌──┐');
  assert.equal(lines[60], ' '.repeat(69) + 'Page  1');
  assert.doesNotMatch((await screenRows(page))[24], /NOT READY/);
});

test('Print Document to a file writes it into the data directory', async () => {
  const { page } = browser;
  await startEditor(page, server.url);
  await drawBox(page);
  await press(page, 'F10', 'F3', 'F2', 'Escape');
  await waitForScreen(page, showsText('SELECT FILE NAME'), 'the name field');
  await page.keyboard.type('LIST');
  await press(page, 'Enter', 'Escape', 'F10', 'F4', 'F3');
  await waitForScreen(page, showsText('║LIST.pic'), 'the picker');
  await press(page, 'Enter');
  await waitForScreen(page, showsText('First Page =>'), 'the print form');
  await page.keyboard.type('110f');
  await waitForScreen(page, showsText('Files:'), 'the picker of text files');
  await press(page, 'Escape');
  await waitForScreen(page, showsText('Enter File Name =>'), 'the text file name');
  await page.keyboard.type('LIST');
  await press(page, 'Enter');
  await waitForFile(page, 'LIST.TXT');
  assert.equal(await page.evaluate(() => window.printDialogs), 0);
});
