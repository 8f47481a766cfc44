// The page in headless chromium: load to the title screen, what the page transfers, a key's round
// trip and the idle cost. Run by bench/web, which builds the page first.
//   node bench/web_bench.mjs [--reps N] [--keys N] [--idle SECONDS]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { moveMouseTo, openBrowser, pageDirectory, press, servePage, showsText, startEditor,
         waitForScreen } from '../web/tests/support.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}
const reps = option('--reps', 10);
const keyCount = option('--keys', 100);
const idleSeconds = option('--idle', 5);

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
function summary(values) {
  const f = (v) => v.toFixed(1);
  return `${f(quantile(values, 0.5))} (${f(quantile(values, 0.1))}-${f(quantile(values, 0.9))})`;
}

const server = await servePage();

// Page load: from the start of navigation to the first frame that shows the title, each time in
// a fresh profile (nothing cached). The files the page asked for are counted as they would travel
// compressed: gzip -9 and brotli, as a static server would send them.
const loads = [];
const requested = new Set();
for (let i = 0; i < reps; ++i) {
  const browser = await openBrowser();
  const { page } = browser;
  await page.addInitScript(() => {
    new MutationObserver((changes, observer) => {
      if (document.querySelector('#screen .xterm-rows')?.textContent.includes('Press any key')) {
        window.titleShownAt = performance.now();
        observer.disconnect();
      }
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  page.on('request', (request) => requested.add(new URL(request.url()).pathname));
  await page.goto(server.url);
  await page.waitForFunction(() => window.titleShownAt !== undefined, null, { timeout: 30000 });
  loads.push(await page.evaluate(() => window.titleShownAt));
  await browser.close();
}

const files = [...requested].map((path) => {
  const name = path === '/' ? 'index.html' : path.slice(1);
  const bytes = readFileSync(join(pageDirectory, name));
  return {
    name,
    raw: bytes.length,
    gzip: gzipSync(bytes, { level: 9 }).length,
    brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  };
}).sort((a, b) => b.raw - a.raw);

// A key's round trip: from the browser's key event to the frame that shows its answer, for a
// cursor move in Lines mode (the cursor alone moves) and PgDn/PgUp in the main menu (the page
// label and the drawing's view change).
const browser = await openBrowser();
const { page } = browser;
await startEditor(page, server.url);
await page.evaluate(() => {
  window.keyTimes = [];
  let pressedAt = -1;
  document.addEventListener('keydown', () => { pressedAt = performance.now(); }, true);
  window.tivaTerminal.onRender(() => {
    if (pressedAt < 0) return;
    window.keyTimes.push(performance.now() - pressedAt);
    pressedAt = -1;
  });
});
async function roundTrips(keys) {
  await page.evaluate(() => { window.keyTimes = []; });
  for (let i = 0; i < keyCount; ++i) {
    await page.keyboard.press(keys[i % keys.length]);
    await page.waitForFunction((n) => window.keyTimes.length >= n, i + 1);
  }
  return page.evaluate(() => window.keyTimes);
}
const paging = await roundTrips(['PageDown', 'PageUp']);

// Idle: main-thread time the page takes while the editor waits, in the main menu (mouse on, no
// text cursor) and in Lines mode with the keyboard's text cursor.
const session = await page.context().newCDPSession(page);
await session.send('Performance.enable');
async function idleCost() {
  const busy = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const before = await busy();
  await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
  return ((await busy()) - before) / idleSeconds * 1000;  // ms per second
}
const idleMenu = await idleCost();
await moveMouseTo(page, 40, 12);
await press(page, 'F3');
await waitForScreen(page, showsText('Lines  '), 'Lines mode');
const moves = await roundTrips(['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp']);
const idleLines = await idleCost();
await browser.close();
server.close();

const kib = (n) => (n / 1024).toFixed(1);
const total = (key) => files.reduce((sum, f) => sum + f[key], 0);
console.log(`page load to the title screen, fresh profile, ${reps} loads: ${summary(loads)} ms`);
console.log('\n| file | bytes | gzip -9 | brotli |\n|---|---|---|---|');
for (const f of files) console.log(`| ${f.name} | ${f.raw} | ${f.gzip} | ${f.brotli} |`);
console.log(`| all | ${total('raw')} | ${total('gzip')} | ${total('brotli')} |`);
console.log(`\ntransferred: ${kib(total('raw'))} KiB, ${kib(total('gzip'))} KiB with gzip -9, ` +
            `${kib(total('brotli'))} KiB with brotli (goal: under 512 KiB compressed)`);
console.log(`key round trip, ${keyCount} keys (goal: under 16 ms):`);
console.log(`  cursor move in Lines mode: ${summary(moves)} ms`);
console.log(`  PgDn / PgUp in the main menu: ${summary(paging)} ms`);
console.log(`idle main-thread time over ${idleSeconds} s: main menu ${idleMenu.toFixed(2)} ms/s, ` +
            `Lines mode with the text cursor ${idleLines.toFixed(2)} ms/s`);
