// Measures the browser build (a benchmark, not a test: it prints figures and checks nothing):
// what the page downloads, raw and gzipped as web/serve.mjs sends it; the time from
// navigation to the main menu on a first and on a returning start, step by step, with the
// worker threads and the memory at the menu; and the frame rate of level 1 while the bot
// sprays it, at a phone's 844x390 (device scale 3, drawn within the page's pixel budget) and
// at 1280x720, in headless Chromium on SwiftShader (software WebGL), beside the desktop build.
//   node tests/web/bench.mjs [--seconds S] [--pixel-budget N] [--starts N] [--start-only]
//                                                                  (after make web)
// --starts N measures N first and returning starts (the machine is shared: one is noise),
// --start-only leaves the frame rates out.
// --pixel-budget tries another drawing-buffer budget than the page's own; --pool N another
// number of worker threads made ready before the game starts (the build's is 16), served
// from a copy of the build whose script asks for N (no rebuild).
import { chromium } from 'playwright-core';
import { readFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '..', '..', 'build-web');
function Flag(name) {
  const at = process.argv.indexOf(name);
  return at < 0 ? undefined : Number(process.argv[at + 1]);
}
const seconds = Flag('--seconds') || 20;
const pixelBudget = Flag('--pixel-budget');
const starts = Flag('--starts') || 1;
const startOnly = process.argv.includes('--start-only');
const kFiles = ['index.html', 'page.js', 'washer.js', 'washer.worker.js', 'washer.wasm', 'washer.data'];

function Median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.floor(v.length / 2)] : NaN;
}

// Every figure below depends on what else the machine is doing.
const { loadavg, cpus } = await import('node:os');
const Load = () => `load average ${loadavg().map((l) => l.toFixed(1)).join(' ')} on ${cpus().length} cores`;
console.log(`machine: ${Load()}`);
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

// The build, or a copy of it with another worker pool.
async function Served() {
  const pool = Flag('--pool');
  if (pool === undefined) return root;
  const { mkdtemp, copyFile, writeFile } = await import('node:fs/promises');
  const { tmpdir } = await import('node:os');
  const copy = await mkdtemp(path.join(tmpdir(), 'washer-pool-'));
  for (const f of kFiles) if (f !== 'washer.js') await copyFile(path.join(root, f), path.join(copy, f));
  const script = await readFile(path.join(root, 'washer.js'), 'utf8');
  const kPool = /var pthreadPoolSize=\d+;/;
  if (!kPool.test(script)) throw new Error('--pool: this build\'s washer.js names no worker pool');
  await writeFile(path.join(copy, 'washer.js'), script.replace(kPool, `var pthreadPoolSize=${pool};`));
  console.log(`(served with a pool of ${pool} workers instead of the build's)`);
  return copy;
}
const server = await serve({ root: await Served(), port: 0 });
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: process.env.WASHER_CHROMIUM || '/usr/bin/chromium',
  args: ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
         ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});

// The moments of a start, in seconds after navigation: the page's own (the files in, the
// runtime ready) and the game's console lines that mark its steps, up to the main menu.
const kSteps = [
  ['first frame (the window is made)', /desktop: window \d+x\d+/],
  ['sounds made', /content: \d+ sounds made/],
  ['scene Splash', /scene 'Splash' loaded/],
  ['app-open ad on screen', /App open ad full screen content opened/],
  ['scene LoadingScene', /scene 'LoadingScene' loaded/],
  ['consent screen answered (the page\'s stand-in player, 0.5 s)', /the consent screen is answered/],
  ['remote configuration settled', /AdsManager::AdsMetaFetched/],
  ['consent status known', /Tavrin consent updated/],
  ['consent form on screen', /consent form is on screen/],
  ['consent form answered (stand-in player, 0.5 s)', /consent form was answered/],
  ['consent form dismissed', /Tavrin OnDismissForm$/],
  ['LoadAds (waits 1 s, then the ad networks start)', /AdsManager::LoadAds/],
  ['scene MainMenu (2 s after the networks started)', /scene 'MainMenu' loaded/],
];

// Counts the threads running at once: each new one asks the pool for a worker.
function CountThreads() {
  window.washerPeakThreads = 0;
  let threads;
  Object.defineProperty(window, 'PThread', { configurable: true, get: () => threads, set: (value) => {
    threads = value;
    const take = value.getNewWorker;
    value.getNewWorker = function () {
      window.washerPeakThreads = Math.max(window.washerPeakThreads, value.runningWorkers.length + 1);
      return take.apply(this, arguments);
    };
  } });
}

async function Startup(context, query, measureMemory = true) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push([Date.now(), m.text()]));
  await page.goto(`${base}/${query}`);
  for (const deadline = Date.now() + 60_000; Date.now() < deadline;) {
    if (lines.some(([, t]) => /scene 'MainMenu' loaded/.test(t))) break;
    await page.waitForTimeout(100);
  }
  if (!lines.some(([, t]) => /scene 'MainMenu' loaded/.test(t))) {
    // A page whose thread is stuck answers no questions; its last line says where it stopped.
    await page.close();
    return { steps: [[`no main menu within 60 s; the last line: ${lines.at(-1)?.[1]}`, NaN]] };
  }
  const origin = await page.evaluate(() => performance.timeOrigin);
  const at = (ms) => (ms - origin) / 1000;
  const steps = await page.evaluate(() => {
    const files = performance.getEntriesByType('resource')
      .filter((e) => /washer\.(js|wasm|data)$/.test(e.name))
      .map((e) => [`${e.name.replace(/.*\//, '')} in`, e.responseEnd / 1000]);
    const marks = performance.getEntriesByType('mark').map((e) => [e.name.replace(/^washer: /, ''), e.startTime / 1000]);
    return [...files, ...marks];
  });
  for (const [name, pattern] of kSteps) {
    const hit = lines.find(([, t]) => pattern.test(t));
    if (hit) steps.push([name, at(hit[0])]);
  }
  steps.sort((a, b) => a[1] - b[1]);
  const threads = await page.evaluate(() => (typeof PThread === 'undefined' ? null
    : { running: PThread.runningWorkers.length, idle: PThread.unusedWorkers.length, peak: window.washerPeakThreads }));
  let memory = null;
  if (measureMemory) try {
    memory = await page.evaluate(async () => {
      // Every scope that sees the game's shared memory counts it again: it is taken out of
      // the workers' shares and counted once.
      const heap = typeof wasmMemory === 'undefined' ? 0 : wasmMemory.buffer.byteLength;
      const m = await performance.measureUserAgentSpecificMemory();
      const inWorker = (b) => b.attribution.some((a) => a.scope === 'DedicatedWorkerGlobalScope');
      const page = m.breakdown.filter((b) => !inWorker(b)).reduce((sum, b) => sum + b.bytes, 0);
      const workers = m.breakdown.filter(inWorker);
      const own = workers.reduce((sum, b) => sum + Math.max(0, b.bytes - heap), 0);
      return { heap, page, workers: own, count: workers.length };
    });
  } catch (e) {
    memory = { error: e.message };
  }
  await page.close();
  return { steps, threads, memory, menu: steps.find(([n]) => /scene MainMenu/.test(n))?.[1] };
}

function PrintStartup(label, run) {
  console.log(`${label}: main menu ${run.menu?.toFixed(2)} s after navigation`);
  let before = 0;
  for (const [name, t] of run.steps) {
    console.log(`  ${t.toFixed(3).padStart(7)} s  (+${(t - before).toFixed(3)})  ${name}`);
    before = t;
  }
  if (run.threads) console.log(`  threads: ${run.threads.peak} at most at once on the way; at the menu ${run.threads.running} workers running, ${run.threads.idle} idle in the pool`);
  if (run.memory?.error) console.log(`  memory: not measured (${run.memory.error})`);
  else if (run.memory) {
    const mb = (bytes) => (bytes / 1e6).toFixed(1);
    console.log(`  memory (measureUserAgentSpecificMemory): the page ${mb(run.memory.page)} MB (the game's heap ${mb(run.memory.heap)} MB in it), ` +
                `the ${run.memory.count} workers ${mb(run.memory.workers)} MB of their own`);
  }
}

// What of a start the game waits for by design, the same on every platform: its own timers,
// the simulated services' latencies (app/services.cpp, the ad networks' settings) and the
// page's stand-in player (0.5 s to each answer). The rest is the platform's: the time to the
// splash (files, module, runtime, first frames) and a frame's wait at each hand-over.
const kDesigned = {
  first: { timers: 3.0, services: 0.8, player: 1.0,
           what: 'LoadAds 1 s + the first scene 2 s; the consent service 2 x 0.4 s; the consent screen and form 2 x 0.5 s' },
  returning: { timers: 4.0, services: 1.4, player: 0,
               what: 'the splash hand-over 1 s + LoadAds 1 s + the first scene 2 s; the app-open ad network 1 s + the consent service 0.4 s' },
};
function PrintShare(kind, run) {
  const d = kDesigned[kind];
  const splash = run.steps.find(([n]) => /scene Splash/.test(n))?.[1];
  if (run.menu === undefined || splash === undefined) return;
  const designed = d.timers + d.services + d.player;
  console.log(`  of the ${run.menu.toFixed(2)} s: timers ${d.timers.toFixed(2)} s, simulated services ${d.services.toFixed(2)} s, ` +
              `stand-in player ${d.player.toFixed(2)} s (${d.what}); the rest ${(run.menu - designed).toFixed(2)} s: ` +
              `${splash.toFixed(2)} s to the splash, ${(run.menu - designed - splash).toFixed(2)} s between the steps`);
}
const menus = { first: [], returning: [] };
function PrintMenus(label, times) {
  const list = times.map((t) => t.toFixed(2)).join(', ');
  console.log(`${label}: main menu after ${Median(times).toFixed(2)} s (median of ${times.length}: ${list})`);
}

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
for (let round = 0; round < starts; ++round) {
  const context = await browser.newContext(phone);
  await context.addInitScript(CountThreads);
  for (const [kind, label] of [['first', 'first start (?consent=accept: the consent screen and form answered by the page)'],
                               ['returning', 'returning start (the app-open ad, no consent screen)']]) {
    const run = await Startup(context, '?consent=accept', round === 0);  // the memory once: it takes a while
    PrintStartup(`${label} [${Load()}]`, run);
    PrintShare(kind, run);
    if (run.menu !== undefined) menus[kind].push(run.menu);
  }
  await context.close();
}
PrintMenus('browser, first start', menus.first);
PrintMenus('browser, returning start', menus.returning);

// The frame rate while the bot sprays level 1: the per-second fps lines from its first to its
// last second of play (the level-complete screen and its ads after it are not the level).
async function Fps(label, options, on = browser) {
  const context = await on.newContext(options);
  if (pixelBudget) await context.addInitScript((b) => { window.washerPixelBudget = b; }, pixelBudget);
  const page = await context.newPage();
  const fps = [];
  let size = '', playing = false, done = false;
  page.on('console', (m) => {
    const t = m.text();
    if (/autoplay: playing level 1/.test(t)) playing = true;
    if (/autoplay: level 1 completed/.test(t)) done = true;
    const hit = /^fps: ([0-9.]+)/.exec(t);
    if (hit && playing && !done) fps.push(Number(hit[1]));
    const window = /desktop: window (\d+x\d+)/.exec(t);
    if (window) size = window[1];
  });
  await page.goto(`${base}/?consent=accept&scene=GamePlay&level=1&autoplay&fps&seed=7`);
  const renderer = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl2');
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
  });
  for (const end = Date.now() + (seconds + 5) * 1000; Date.now() < end && !done;) await page.waitForTimeout(250);
  const steady = fps.slice(2);  // the level's first seconds build it and warm the caches
  console.log(`${label}: ${Median(steady).toFixed(1)} fps median over ${steady.length} s of play (drawable ${size}; min ${Math.min(...steady)}, max ${Math.max(...steady)}; ${renderer}; ${Load()})`);
  await context.close();
}
if (!startOnly) {
  await Fps('level 1 sprayed, 844x390 CSS px at device scale 3', phone);
  await Fps('level 1 sprayed, 844x390 CSS px at device scale 1', { viewport: { width: 844, height: 390 } });
  await Fps('level 1 sprayed, 1280x720 CSS px at device scale 1', { viewport: { width: 1280, height: 720 } });
}
await browser.close();
if (!startOnly) {
  // The same browser on Mesa's llvmpipe (through ANGLE's OpenGL ES back end), the software
  // renderer the desktop build draws with below: the two frame rates on one renderer. The
  // browser's is held to a 60 Hz beat (a frame a little over 16.7 ms waits for the next
  // tick); tests/web/frame_bench.mjs sets the two frames side by side without it.
  const onLlvmpipe = await chromium.launch({
    executablePath: process.env.WASHER_CHROMIUM || '/usr/bin/chromium',
    args: ['--headless=new', '--use-gl=angle', '--use-angle=gl-egl', '--ignore-gpu-blocklist',
           ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
  await Fps('llvmpipe: level 1 sprayed, 844x390 CSS px at device scale 3', phone, onLlvmpipe);
  await Fps('llvmpipe: level 1 sprayed, 1280x720 CSS px at device scale 1', { viewport: { width: 1280, height: 720 } }, onLlvmpipe);
  await onLlvmpipe.close();
}
server.close();

// The desktop build on the same machine, in a 1280x720 window on an X server of its own
// (Xvfb; Mesa's llvmpipe, also a software renderer), when `make build` has made it: its
// start-up step by step from the process's start, and level 1 sprayed.
const desktop = path.join(here, '..', '..', 'build', 'bin', 'game');

// Runs the game on `display` until `until` returns true for a line (or `limit` seconds), and
// hands every line to `read` with the seconds since the process started.
async function RunDesktop(display, args, read, until, limit) {
  const { spawn } = await import('node:child_process');
  return new Promise((resolve) => {
    const start = Date.now();
    const run = spawn(desktop, args, { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, DISPLAY: display } });
    const take = (chunk) => {
      for (const line of chunk.toString().split('\n')) {
        read(line, (Date.now() - start) / 1000);
        if (until(line)) run.kill('SIGTERM');
      }
    };
    run.stdout.on('data', take);
    run.stderr.on('data', take);
    const stop = setTimeout(() => run.kill('SIGTERM'), limit * 1000);
    run.on('exit', () => {
      clearTimeout(stop);
      resolve();
    });
  });
}

// Level 1 sprayed by the bot in the desktop build's window on `display`.
async function DesktopFps(display) {
  const { mkdtemp } = await import('node:fs/promises');
  const { tmpdir } = await import('node:os');
  const fps = [];
  let playing = false, done = false;
  // As in the browser: the fps lines between the level's first and last second of play.
  await RunDesktop(display, ['--scene', 'GamePlay', '--level', '1', '--autoplay', '--fps', '--consent', 'accept',
                             '--seed', '7', '--data-dir', await mkdtemp(path.join(tmpdir(), 'washer-bench-'))], (line) => {
    if (/autoplay: playing level 1/.test(line)) playing = true;
    if (/autoplay: level 1 completed/.test(line)) done = true;
    const hit = /^fps: ([0-9.]+)/.exec(line);
    if (hit && playing && !done) fps.push(Number(hit[1]));
  }, () => done, seconds + 5);
  const steady = fps.slice(2);
  console.log(`desktop build, level 1 sprayed, 1280x720 window on Xvfb (llvmpipe): ${Median(steady).toFixed(1)} fps median over ${steady.length} s of play (min ${Math.min(...steady)}, max ${Math.max(...steady)}; ${Load()})`);
}

try {
  await readFile(desktop);
  const { spawn } = await import('node:child_process');
  const { mkdtemp } = await import('node:fs/promises');
  const { tmpdir } = await import('node:os');
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1600x900x24', '-nolisten', 'tcp'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const display = await new Promise((resolve) => xvfb.stdout.once('data', (d) => resolve(`:${d.toString().trim()}`)));
  try {
    const desktopMenus = { first: [], returning: [] };
    for (let round = 0; round < starts; ++round) {
      const data = await mkdtemp(path.join(tmpdir(), 'washer-bench-'));
      for (const kind of ['first', 'returning']) {
        const steps = [];
        await RunDesktop(display, ['--consent', 'accept', '--data-dir', data], (line, t) => {
          for (const [name, pattern] of kSteps)
            if (pattern.test(line) && !steps.some(([n]) => n === name)) steps.push([name, t]);
        }, (line) => /scene 'MainMenu' loaded/.test(line), 60);
        const run = { steps, menu: steps.find(([n]) => /scene MainMenu/.test(n))?.[1] };
        PrintStartup(`desktop build, ${kind} start (seconds from the process's start) [${Load()}]`, run);
        PrintShare(kind, run);
        if (run.menu !== undefined) desktopMenus[kind].push(run.menu);
      }
    }
    PrintMenus('desktop build, first start', desktopMenus.first);
    PrintMenus('desktop build, returning start', desktopMenus.returning);
    if (!startOnly) await DesktopFps(display);
  } finally {
    xvfb.kill('SIGTERM');
  }
} catch (e) {
  console.log(`desktop build: not measured (${e.code === 'ENOENT' ? 'no build/bin/game: make build' : e.message})`);
}
