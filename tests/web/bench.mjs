// Measures the browser build (a benchmark, not a test: it prints figures and checks nothing):
// what the page downloads, raw and gzipped as web/serve.mjs sends it; the time from
// navigation to the main menu on a first and on a returning start; and the frame rate of
// level 1 while the bot sprays it, at a phone's 844x390 (device scale 3, capped to 2 by the
// page) and at 1280x720, in headless Chromium on SwiftShader (software WebGL).
//   node tests/web/bench.mjs [--seconds S]      (after make web)
import { chromium } from 'playwright-core';
import { readFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '..', '..', 'build-web');
const seconds = Number(process.argv[process.argv.indexOf('--seconds') + 1]) || 20;
const kFiles = ['index.html', 'page.js', 'washer.js', 'washer.worker.js', 'washer.wasm', 'washer.data'];

function Median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.floor(v.length / 2)] : NaN;
}

console.log('download (raw / gzip -9 as served):');
let raw = 0, packed = 0;
for (const f of kFiles) {
  const bytes = await readFile(path.join(root, f));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`  ${f.padEnd(18)} ${(bytes.length / 1e6).toFixed(3).padStart(8)} MB ${(gz / 1e6).toFixed(3).padStart(8)} MB`);
}
console.log(`  ${'total'.padEnd(18)} ${(raw / 1e6).toFixed(3).padStart(8)} MB ${(packed / 1e6).toFixed(3).padStart(8)} MB`);

const server = await serve({ root, port: 0 });
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: process.env.WASHER_CHROMIUM || '/usr/bin/chromium',
  args: ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
         ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});

// Milliseconds from navigation to the console line matching `pattern`.
async function TimeTo(page, query, pattern) {
  const start = Date.now();
  const seen = new Promise((resolve) => page.on('console', (m) => {
    if (pattern.test(m.text())) resolve(Date.now() - start);
  }));
  await page.goto(`${base}/${query}`);
  return Promise.race([seen, new Promise((_, reject) => setTimeout(() => reject(new Error(`no ${pattern}`)), 120_000))]);
}

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
{
  const context = await browser.newContext(phone);
  const first = await TimeTo(await context.newPage(), '?consent=accept', /scene 'MainMenu' loaded/);
  const again = await TimeTo(await context.newPage(), '?consent=accept', /scene 'MainMenu' loaded/);
  console.log(`navigation to the main menu: first start ${(first / 1000).toFixed(2)} s (consent screen and form answered by the page's ?consent=accept), returning start ${(again / 1000).toFixed(2)} s`);
  await context.close();
}

async function Fps(label, options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const fps = [];
  let size = '';
  page.on('console', (m) => {
    const t = m.text();
    const hit = /^fps: ([0-9.]+)/.exec(t);
    if (hit) fps.push(Number(hit[1]));
    const window = /desktop: window (\d+x\d+)/.exec(t);
    if (window) size = window[1];
  });
  await page.goto(`${base}/?consent=accept&scene=GamePlay&level=1&autoplay&fps&seed=7`);
  await page.waitForTimeout((seconds + 5) * 1000);
  const steady = fps.slice(5);  // the level's first seconds build it and warm the caches
  console.log(`${label}: ${Median(steady).toFixed(1)} fps median over ${steady.length} s (drawable ${size}; min ${Math.min(...steady)}, max ${Math.max(...steady)})`);
  await context.close();
}
await Fps('level 1 sprayed, 844x390 CSS px at device scale 3', phone);
await Fps('level 1 sprayed, 844x390 CSS px at device scale 1', { viewport: { width: 844, height: 390 } });
await Fps('level 1 sprayed, 1280x720 CSS px at device scale 1', { viewport: { width: 1280, height: 720 } });
await browser.close();
server.close();
