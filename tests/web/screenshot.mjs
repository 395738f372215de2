// The README's picture of the game in a phone's browser: level 1 mid-clean by the bot, at
// 844x390 CSS pixels and device scale 2, as headless Chromium draws it.
//   node tests/web/screenshot.mjs [FILE]      (after make web; default docs/screenshots/web_phone.png)
import { chromium } from 'playwright-core';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const out = process.argv[2] || path.join(here, '..', '..', 'docs', 'screenshots', 'web_phone.png');
const server = await serve({ root: path.join(here, '..', '..', 'build-web'), port: 0 });
const browser = await chromium.launch({
  executablePath: process.env.WASHER_CHROMIUM || '/usr/bin/chromium',
  args: ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
         ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                                           isMobile: true, hasTouch: true });
const page = await context.newPage();
const playing = new Promise((resolve) => page.on('console', (m) => {
  if (/autoplay: playing level 1/.test(m.text())) resolve();
}));
await page.goto(`http://127.0.0.1:${server.address().port}/?consent=accept&autoplay&levels=1&seed=3`);
await playing;
await page.waitForTimeout(8_000);  // the bot washes level 1 in about 14 s
await page.screenshot({ path: out });
console.log(`screenshot: ${out}`);
await browser.close();
server.close();
