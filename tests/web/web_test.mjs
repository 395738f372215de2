// The browser build played in Debian's Chromium at a phone's landscape size (844x390 CSS
// pixels, three device pixels to one, touch): a first start through two levels, a reload that
// finds the progress, the menus operated by finger, and a broken remote configuration and a
// refused storage that each get one clear line while the game plays on.
// Run by `make test-web` after `make web`; exits non-zero on the first failed check.
import { chromium } from 'playwright-core';
import { readFile, writeFile } from 'node:fs/promises';
import { inflateSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '..', '..', 'build-web');
const kPhone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true,
                 hasTouch: true };
const kMinutes = 60_000;
// The page draws a phone's screen in at most this many device pixels (web/page.js).
const kPixelBudget = 700_000;

// A document that is not JSON at all, as a broken server or proxy might send.
const kBrokenConfig = '{"AdsMeta_Android": {"BannerAd": 0,';

function Fail(message) {
  throw new Error(message);
}

// The page and every console line it printed.
async function Open(context, query) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  await page.goto(`${base}/${query}`);
  return { page, lines };
}

async function WaitForLine(game, pattern, timeout, what) {
  const start = Date.now();
  for (;;) {
    const hit = game.lines.find((l) => pattern.test(l));
    if (hit) return hit;
    const crash = game.lines.find((l) => /^pageerror|Aborted\(/.test(l));
    if (crash) Fail(`${what}: the page failed: ${crash}`);
    if (Date.now() - start > timeout) {
      Fail(`${what}: no console line like ${pattern} within ${timeout / 1000} s; the last lines:\n  ` +
           game.lines.slice(-15).join('\n  '));
    }
    await game.page.waitForTimeout(250);
  }
}

// The named button's centre in CSS pixels once it is on screen and can be pressed.
async function ButtonCentre(game, name, timeout) {
  const handle = await game.page.waitForFunction((n) => {
    if (!window.Module || !Module.ccall) return null;
    const r = Module.ccall('washer_button_rect', 'string', ['string'], [n]);
    if (!r) return null;
    const [x, y, w, h] = r.split(' ').map(Number);
    const canvas = Module.canvas;
    const scale = canvas.width / canvas.clientWidth;
    return { x: (x + w / 2) / scale, y: (y + h / 2) / scale };
  }, name, { timeout, polling: 250 });
  return handle.jsonValue();
}

// A finger's tap on the named button, once it has stood still on screen for a moment (panels
// slide in).
async function TapButton(game, name, timeout) {
  await ButtonCentre(game, name, timeout);
  await game.page.waitForTimeout(700);
  const at = await ButtonCentre(game, name, 10_000);
  await game.page.touchscreen.tap(at.x, at.y);
}

// From the second start on an app-open ad stands over the menu: its close button is tapped.
async function PastAppOpenAd(game) {
  await WaitForLine(game, /scene 'MainMenu' loaded/, 2 * kMinutes, 'menu');
  if (game.lines.some((l) => /App open ad recorded an impression/.test(l)))
    await TapButton(game, 'Ad Close Button', 30_000);
}

async function ButtonShown(game, name) {
  return game.page.evaluate((n) => Module.ccall('washer_button_rect', 'string', ['string'], [n]) !== '', name);
}

// The page's picture, decoded from the PNG screenshot (8-bit RGB or RGBA, no interlace).
function DecodePng(png) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) Fail('the screenshot is not an 8-bit RGB(A) PNG');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  const prev = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (src[i] + predictor) & 255;
    }
    for (let x = 0; x < width; ++x)
      line.copy(pixels, (y * width + x) * 3, x * channels, x * channels + 3);
    line.copy(prev);
  }
  return { width, height, pixels };
}

// Mean colour of a box given in fractions of the picture.
function Mean(image, x0, y0, x1, y1) {
  const sum = [0, 0, 0];
  let n = 0;
  for (let y = Math.floor(y0 * image.height); y < Math.floor(y1 * image.height); ++y)
    for (let x = Math.floor(x0 * image.width); x < Math.floor(x1 * image.width); ++x) {
      const i = (y * image.width + x) * 3;
      for (let c = 0; c < 3; ++c) sum[c] += image.pixels[i + c];
      ++n;
    }
  return sum.map((s) => s / n);
}

function DistinctColours(image) {
  const seen = new Set();
  for (let i = 0; i < image.pixels.length; i += 3 * 7)
    seen.add((image.pixels[i] >> 3) << 10 | (image.pixels[i + 1] >> 3) << 5 | image.pixels[i + 2] >> 3);
  return seen.size;
}

async function SaveBytes(game) {
  return game.page.evaluate(() => {
    try {
      return Array.from(FS.readFile('/data/washer/TavrinGameData.Chull'));
    } catch {
      return null;
    }
  });
}

// A file of the data directory as the browser's storage holds it (what a reload would find),
// as text; null when it is not there.
async function StoredText(game, name) {
  return game.page.evaluate((file) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
    };
  }), `/data/washer/${name}`);
}

// The page's storage has taken every write the game made.
async function Persisted(game) {
  await game.page.waitForFunction(() => window.washerStorageIdle && window.washerStorageIdle(),
                                  null, { timeout: 30_000, polling: 200 });
}

const checks = [];
// WEB_TEST_ONLY=pattern runs only the checks whose names match it.
const only = process.env.WEB_TEST_ONLY ? new RegExp(process.env.WEB_TEST_ONLY) : null;
async function Check(name, body) {
  if (only && !only.test(name)) return;
  const start = Date.now();
  await body();
  checks.push(name);
  console.log(`web test: ok   ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
}

// Documents over the game's size limit (1 MiB): one announced by its Content-Length whose
// body never comes, one that never ends. Each is refused as it arrives, not after the
// time-out; the endless one's connection must be closed by the page.
const oversized = { endlessClosed: false };
function HugeConfig(req, res, headers) {
  res.writeHead(200, { ...headers, 'Content-Type': 'application/json', 'Content-Length': 50_000_000 });
  res.write('{"AdsMeta_Android": {"pad": "');
}
function EndlessConfig(req, res, headers) {
  res.writeHead(200, { ...headers, 'Content-Type': 'application/json' });
  res.write('{"AdsMeta_Android": {"pad": "');
  const chunk = 'x'.repeat(64 * 1024);
  const timer = setInterval(() => res.write(chunk), 10);
  res.on('close', () => {
    clearInterval(timer);
    oversized.endlessClosed = true;
  });
}

const server = await serve({ root, port: 0, extra: {
  '/broken_config.json': ['application/json', kBrokenConfig],
  '/huge_config.json': HugeConfig,
  '/endless_config.json': EndlessConfig,
} });
const base = `http://127.0.0.1:${server.address().port}`;
const root_ = typeof process.getuid === 'function' && process.getuid() === 0;
const browser = await chromium.launch({
  executablePath: process.env.WASHER_CHROMIUM || '/usr/bin/chromium',
  args: ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
         '--autoplay-policy=no-user-gesture-required', ...(root_ ? ['--no-sandbox'] : [])],
});
let status = 0;
try {
  const phone = await browser.newContext(kPhone);
  let saved = null;

  await Check('a first start plays two levels and draws the game', async () => {
    const game = await Open(phone, '?consent=accept&autoplay&levels=2&seed=7');
    game.page.on('console', (m) => {
      if (/not being saved/.test(m.text())) game.lines.push(`pageerror: ${m.text()}`);
    });
    // Level 1 is out of doors, under the sky.
    await WaitForLine(game, /autoplay: playing level 1/, 3 * kMinutes, 'first start');
    await game.page.waitForTimeout(6000);
    const png = await game.page.screenshot();
    await writeFile(path.join(root, 'test-level.png'), png);  // for a person to look at
    const image = DecodePng(png);
    if (DistinctColours(image) < 200) Fail(`the level's picture has only ${DistinctColours(image)} colours`);
    // The sky shows somewhere across the top, below the banner's strip; the wall the bot
    // washes may hide part of it.
    const skies = [0, 1, 2, 3, 4, 5, 6, 7].map((i) => Mean(image, i / 8, 0.152, (i + 1) / 8, 0.172));
    if (!skies.some(([r, , b]) => b > r + 25 && b > 150))
      Fail(`no sky across the top of the level: ${JSON.stringify(skies.map((c) => c.map(Math.round)))}`);
    // The banner stands at the top, the Fire button (a dark panel) at the bottom right.
    const banner = Mean(image, 0.1, 0.02, 0.9, 0.12);
    if (Math.min(...banner) < 200) Fail(`no banner at the top: ${banner.map(Math.round)}`);
    const fire = Mean(image, 0.91, 0.81, 0.98, 0.86);
    if (Math.max(...fire) > 90) Fail(`no Fire button at the bottom right: ${fire.map(Math.round)}`);
    await WaitForLine(game, /autoplay: 2 levels completed/, 8 * kMinutes, 'first start');
    await WaitForLine(game, /autoplay: level 1 completed/, 0, 'first start');
    await game.page.waitForFunction(() => window.washerExitStatus !== undefined, null, { timeout: kMinutes });
    const exit = await game.page.evaluate(() => window.washerExitStatus);
    if (exit !== 0) Fail(`the run ended with status ${exit}`);
    await Persisted(game);
    saved = await SaveBytes(game);
    if (!saved) Fail('no save file after two levels');
    await game.page.close();
  });

  await Check('a reload finds the progress: level 3 open, no consent screen, no second reward', async () => {
    const game = await Open(phone, '?consent=accept');
    await PastAppOpenAd(game);
    await TapButton(game, 'Play Button', kMinutes);
    await ButtonCentre(game, 'Level Button 3', kMinutes);
    if (await ButtonShown(game, 'Level Button 4')) Fail('level 4 is open after two levels');
    if (game.lines.some((l) => /the consent screen is answered/.test(l))) Fail('the consent screen came again');
    // The login reward would have been paid by now, and saved.
    await game.page.waitForTimeout(3000);
    await Persisted(game);
    const now = await SaveBytes(game);
    if (JSON.stringify(now) !== JSON.stringify(saved)) Fail('the save changed on a reload: a second login reward?');
    await game.page.close();
  });

  await Check('fingers take the menus to a level; a hidden tab pauses it; upright it asks to be turned', async () => {
    const fresh = await browser.newContext(kPhone);
    const game = await Open(fresh, '?consent=accept');
    await PastAppOpenAd(game);
    for (const name of ['Play Button', 'Level Button 1', 'Hero Play Button']) await TapButton(game, name, kMinutes);
    await WaitForLine(game, /scene 'GamePlay' loaded/, kMinutes, 'touch');
    // The player switches to another tab and back: the game hears it as the phone's pause.
    const setHidden = (hidden) => game.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await WaitForLine(game, /the window is out of sight; the game pauses/, 10_000, 'hidden tab');
    // The log, which grows a line at a time, reaches the storage without waiting for a save:
    // the page may never be seen again.
    await game.page.waitForTimeout(1000);
    await Persisted(game);
    if (!/the window is out of sight/.test(await StoredText(game, 'game.log') || ''))
      Fail('the log in the browser\'s storage lacks the hidden tab\'s lines');
    await setHidden(false);
    await WaitForLine(game, /the window is in sight again; the game goes on/, 10_000, 'tab shown again');
    // Held upright the phone is asked to turn; turned back, the picture fills the new size.
    const state = () => game.page.evaluate(() => ({
      hint: getComputedStyle(document.getElementById('turn')).display,
      width: Module.canvas.width, height: Module.canvas.height }));
    await game.page.setViewportSize({ width: 390, height: 844 });
    await game.page.waitForTimeout(1000);
    const upright = await state();
    if (upright.hint === 'none') Fail('no "turn your phone" hint in portrait');
    await game.page.setViewportSize({ width: 800, height: 360 });
    await game.page.waitForTimeout(1000);
    const turned = await state();
    const pixels = turned.width * turned.height;
    if (turned.hint !== 'none' || Math.abs(turned.width / turned.height - 800 / 360) > 0.01 ||
        pixels > kPixelBudget || pixels < 0.97 * kPixelBudget)
      Fail(`turned back to landscape: ${JSON.stringify(turned)} (the canvas should have the new shape in about ${kPixelBudget} pixels)`);
    await fresh.close();
  });

  await Check('a broken remote configuration is one clear line, and the game plays on', async () => {
    const fresh = await browser.newContext(kPhone);
    const game = await Open(fresh, `?consent=accept&remote-config=${encodeURIComponent(base + '/broken_config.json')}`);
    await WaitForLine(game, /scene 'MainMenu' loaded/, 2 * kMinutes, 'broken configuration');
    const told = game.lines.filter((l) => /broken_config\.json/.test(l) && /remote|config/i.test(l));
    if (told.length !== 1) Fail(`expected one line naming the broken configuration, got ${told.length}:\n  ${told.join('\n  ')}`);
    await fresh.close();
  });

  await Check('a remote configuration over the size limit is refused as it arrives, in one line', async () => {
    for (const name of ['huge_config.json', 'endless_config.json']) {
      const fresh = await browser.newContext(kPhone);
      const game = await Open(fresh, `?consent=accept&remote-config=${encodeURIComponent(`${base}/${name}`)}`);
      await WaitForLine(game, /scene 'MainMenu' loaded/, 2 * kMinutes, name);
      const told = game.lines.filter((l) => l.includes(name));
      if (told.length !== 1 || !/larger than 1048576 bytes/.test(told[0]))
        Fail(`${name}: expected one line saying it is too large, got:\n  ${told.join('\n  ')}`);
      // Before the page goes, which would close it anyway.
      if (name === 'endless_config.json' && !oversized.endlessClosed)
        Fail('the endless configuration is still being read');
      await fresh.close();
    }
  });

  await Check('a refused storage is one line on screen, and the game plays on', async () => {
    const fresh = await browser.newContext(kPhone);
    await fresh.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });
    });
    const game = await Open(fresh, '?consent=accept');
    await WaitForLine(game, /scene 'MainMenu' loaded/, 2 * kMinutes, 'refused storage');
    const shown = await game.page.evaluate(() => document.getElementById('notice').textContent);
    if (!/not being saved/.test(shown)) Fail(`the page says "${shown}" instead of that progress is not saved`);
    const said = game.lines.filter((l) => /not being saved/.test(l));
    if (said.length !== 1) Fail(`the refusal was said ${said.length} times`);
    await fresh.close();
  });
  await Check('on a computer the save is taken out whole, and a file that is not one is refused', async () => {
    const desk = await browser.newContext({ viewport: { width: 1280, height: 720 }, acceptDownloads: true });
    const game = await Open(desk, '?consent=accept');
    await WaitForLine(game, /scene 'MainMenu' loaded/, 2 * kMinutes, 'computer');
    const kept = await SaveBytes(game);
    const [download] = await Promise.all([game.page.waitForEvent('download'), game.page.click('#save-download')]);
    const taken = await readFile(await download.path());
    if (!kept || Buffer.compare(taken, Buffer.from(kept)) !== 0) Fail('the downloaded save is not the save file');
    // The game's own reader judges the file (and an exception inside it must be caught).
    await game.page.setInputFiles('#save-file', { name: 'holiday.jpg', mimeType: 'image/jpeg', buffer: Buffer.from('not a save at all') });
    await game.page.waitForFunction(() => /is not a Washer save/.test(document.getElementById('notice').textContent), null, { timeout: 10_000 });
    if (JSON.stringify(await SaveBytes(game)) !== JSON.stringify(kept)) Fail('a refused file changed the save');
    await desk.close();
  });
} catch (e) {
  console.error(`web test: FAILED after ${checks.length} checks: ${e.message}`);
  status = 1;
} finally {
  await browser.close();
  server.close();
}
if (status === 0) console.log(`web test: all ${checks.length} checks passed`);
process.exit(status);
