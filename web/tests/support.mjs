// What every browser test needs: the built page served on the loopback interface, Debian's
// chromium in a fresh profile driven by playwright-core, and the editor's screen read back as text.
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';

// playwright-core comes from the build's npm folder when the tests run from ctest.
const require = createRequire(process.env.TIVA_NODE_MODULES ? join(process.env.TIVA_NODE_MODULES, 'x.js')
                                                           : import.meta.url);
const { chromium } = require('playwright-core');

export const pageDirectory = process.env.TIVA_PAGE || join(process.cwd(), 'build-web', 'page');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
};

// A static server for the page folder, as any web server would serve it.
export function servePage(directory = pageDirectory) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(directory, path === '/' ? 'index.html' : path));
    if (!file.startsWith(normalize(directory) + sep)) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      if (!statSync(file).isFile()) throw new Error('not a file');
      body = readFileSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
                              'Content-Length': body.length });
    response.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// Chromium as the machine has it: headless, no sandbox (tests run as root), nothing fetched
// from outside, a profile of its own that nothing else touches.
export async function openBrowser({ width = 1280, height = 720, permissions = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'tiva-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width, height },
    acceptDownloads: true,
    permissions,
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return {
    context,
    page,
    errors,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The 25 rows the terminal shows, as text.
export async function screenRows(page) {
  return page.$$eval('#screen .xterm-rows > div', (rows) => rows.map((row) => row.textContent));
}

// Waits until the rows satisfy the condition; a timeout shows the screen it ended on.
export async function waitForScreen(page, condition, what, timeout = 15000) {
  const end = Date.now() + timeout;
  let rows = [];
  for (;;) {
    rows = await screenRows(page);
    if (condition(rows)) return rows;
    if (Date.now() > end) break;
    await new Promise((resolve) => setTimeout(resolve, 40));
  }
  throw new Error(`the screen never showed ${what}; it shows:\n${rows.join('\n')}`);
}

export function showsText(text) {
  return (rows) => rows.some((row) => row.includes(text));
}

// Waits until the row has the text at the column (1-based).
export function rowHas(row, column, text) {
  return (rows) => rows.length >= row && rows[row - 1].substr(column - 1, text.length) === text;
}

// Loads the page and passes the title screen.
export async function startEditor(page, url) {
  await page.goto(url);
  await waitForScreen(page, showsText('Press any key to continue'), 'the title screen');
  await page.keyboard.press('Space');
  await waitForScreen(page, showsText('F2=Shapes'), 'the main menu');
}

export async function press(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
}

// The page position of the middle of a cell (1-based).
export async function cellCentre(page, column, row) {
  const box = await page.locator('#screen .xterm-screen').boundingBox();
  const width = box.width / 80;
  const height = box.height / 25;
  return { x: box.x + (column - 0.5) * width, y: box.y + (row - 0.5) * height };
}

export async function moveMouseTo(page, column, row, steps = 1) {
  const at = await cellCentre(page, column, row);
  await page.mouse.move(at.x, at.y, { steps });
}

// The names the file panel lists.
export async function listedFiles(page) {
  return page.$$eval('#file-list .name', (names) => names.map((name) => name.textContent));
}

// Waits until the browser has stored what the editor wrote (the panel is busy meanwhile).
export async function waitUntilStored(page, timeout = 10000) {
  await page.waitForFunction(() => document.getElementById('files').getAttribute('aria-busy') !== 'true',
                             null, { timeout });
}

export async function waitForFile(page, name, timeout = 10000) {
  await page.waitForFunction((wanted) => [...document.querySelectorAll('#file-list .name')]
    .some((element) => element.textContent === wanted), name, { timeout });
}

// The pointer colours the cell it rests on: it goes to the far corner of the drawing before the
// rows are compared, away from every cell a test reads.
export async function parkPointer(page) {
  await moveMouseTo(page, 80, 24);
}
