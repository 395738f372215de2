// The browser build's level frame beside the desktop build's on one software renderer, Mesa's
// llvmpipe (a benchmark: it prints figures and checks nothing). Level 1 sprayed by the bot, in
// rounds that take the builds in turn, so each pair of figures is taken at the same moment of
// a shared machine:
//   node tests/web/frame_bench.mjs [--rounds N] [--seconds S]     (after make web, make build)
// Both frames are measured without a display's beat: the desktop window with vsync off, and
// the page's frame loop on timers instead of requestAnimationFrame (what SDL's swap interval 0
// asks of Emscripten), as requestAnimationFrame waits for a 60 Hz tick and an 18 ms frame then
// shows as 33 ms. (Chromium's --disable-frame-rate-limit uncaps it too, but its compositor then
// begins frames without a pause and keeps a core busy.) The page still shows a frame at 60 Hz.
// Beside each frame time stands the CPU time a frame costs in all the build's processes (in
// the browser mostly its GPU process, where llvmpipe draws; the page's own process runs the
// game): the machine's other work moves it less than it moves the clock.
import { chromium } from 'playwright-core';
import { mkdtemp, readFile, readdir } from 'node:fs/promises';
import { spawn } from 'node:child_process';
import { loadavg, tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.join(here, '..', '..');
function Flag(name, otherwise) {
  const at = process.argv.indexOf(name);
  return at < 0 ? otherwise : Number(process.argv[at + 1]);
}
const rounds = Flag('--rounds', 3);
const seconds = Flag('--seconds', 15);
const Median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const Load = () => loadavg()[0].toFixed(1);

// CPU seconds so far of a process and every process it started.
async function TreeCpuSeconds(pid) {
  let total = 0;
  try {
    const stat = await readFile(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    total += (Number(fields[11]) + Number(fields[12])) / 100;  // utime + stime, in ticks
    for (const task of await readdir(`/proc/${pid}/task`)) {
      const children = (await readFile(`/proc/${pid}/task/${task}/children`, 'utf8')).split(' ');
      for (const child of children.filter(Boolean)) total += await TreeCpuSeconds(Number(child));
    }
  } catch {
    // a process that ended in between counts no more
  }
  return total;
}

// Reads the fps lines of level 1's play and, from its third second to its last, the CPU time
// a frame (`cpuSeconds` tells the build's total so far). `feed` takes each line of the game's
// output.
function FrameMeter(cpuSeconds) {
  const meter = { seconds: [], playing: false, done: false, marks: [] };
  meter.feed = async (line) => {
    if (/autoplay: playing level 1/.test(line)) meter.playing = true;
    if (/autoplay: level 1 completed/.test(line)) meter.done = true;
    const hit = /^fps: ([0-9.]+) \(median ([0-9.]+) ms/.exec(line);
    if (!hit || !meter.playing || meter.done) return;
    meter.seconds.push({ fps: Number(hit[1]), median: Number(hit[2]), at: Date.now() });
    const n = meter.seconds.length;
    if (n < 3) return;
    const mark = { n, cpu: await cpuSeconds() };
    if (n === 3) meter.marks[0] = mark;
    else meter.marks[1] = mark;
  };
  meter.Result = () => {
    const steady = meter.seconds.slice(2);  // the level's first seconds build it
    const result = { frameMs: Median(steady.map((s) => s.median)), fps: Median(steady.map((s) => s.fps)) };
    if (meter.marks[0] && meter.marks[1]) {
      const [a, b] = meter.marks;
      let frames = 0;
      for (let i = a.n; i < b.n; ++i) frames += meter.seconds[i].fps * (meter.seconds[i].at - meter.seconds[i - 1].at) / 1000;
      result.cpuMs = (1000 * (b.cpu - a.cpu)) / frames;
    }
    return result;
  };
  return meter;
}

const server = await serve({ root: path.join(top, 'build-web'), port: 0 });
const address = `http://127.0.0.1:${server.address().port}/?consent=accept&scene=GamePlay&level=1&autoplay&fps&seed=7`;

// Where a browser frame's time goes, from a trace of 3 s of play: the page's thread (the game
// in WebAssembly, and its waits for the GPU process), the GPU process's thread (WebGL's
// commands carried out, llvmpipe's drawing of them waited for) and the compositor's drawing of
// the page there. Milliseconds a frame, each the thread's busiest of its name.
const kTraced = [
  ['CrRendererMain', 'ThreadControllerImpl::RunTask', 'page thread busy'],
  ['CrRendererMain', 'CommandBufferProxyImpl::WaitForGetOffset', 'of which waiting for the GPU process'],
  ['CrGpuMain', 'CommandBufferStub::OnAsyncFlush', 'GPU process: WebGL commands carried out'],
  ['CrGpuMain', 'SkiaOutputSurfaceImplOnGpu::FinishPaintCurrentFrame', 'GPU process: the page composited'],
  ['CrGpuMain', 'SkiaOutputSurfaceImplOnGpu::SwapBuffers', 'GPU process: the composited page shown'],
];
function Breakdown(trace, frames) {
  const events = JSON.parse(trace).traceEvents;
  const names = new Map();
  for (const e of events) if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}/${e.tid}`, e.args.name);
  const sums = new Map();  // thread/event -> ms
  for (const e of events) {
    if (e.ph !== 'X' || e.dur === undefined) continue;
    const key = `${e.pid}/${e.tid}`;
    sums.set(`${key} ${e.name}`, (sums.get(`${key} ${e.name}`) || 0) + e.dur / 1000);
  }
  return kTraced.map(([thread, event, label]) => {
    let most = 0;
    for (const [key, ms] of sums) {
      const [id, ...name] = key.split(' ');
      if (names.get(id) === thread && name.join(' ') === event) most = Math.max(most, ms);
    }
    return `${label} ${(most / frames).toFixed(2)} ms`;
  }).join(', ');
}

async function Browser(viewport, traced = false) {
  const browser = await chromium.launch({
    executablePath: process.env.WASHER_CHROMIUM || '/usr/bin/chromium',
    args: ['--headless=new', '--use-gl=angle', '--use-angle=gl-egl', '--ignore-gpu-blocklist',
           ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
  try {
    const context = await browser.newContext(viewport);
    const page = await context.newPage();
    // Chromium's processes are the children of ours that run its program.
    const Chromium = async () => {
      let total = 0;
      for (const child of (await readFile(`/proc/${process.pid}/task/${process.pid}/children`, 'utf8')).split(' ').filter(Boolean))
        if (/chrom/.test(await readFile(`/proc/${child}/comm`, 'utf8').catch(() => ''))) total += await TreeCpuSeconds(Number(child));
      return total;
    };
    const meter = FrameMeter(Chromium);
    let size = '';
    let uncapped = false;
    page.on('console', (m) => {
      const window = /desktop: window (\d+x\d+)/.exec(m.text());
      if (window) size = window[1];
      // Once the loop runs (Emscripten's own call; 0, 0: by timer, with no wait).
      if (!uncapped && /^fps: /.test(m.text())) {
        uncapped = true;
        page.evaluate(() => _emscripten_set_main_loop_timing(0, 0)).catch(() => {});
      }
      meter.feed(m.text());
    });
    await page.goto(address);
    let breakdown;
    for (const end = Date.now() + (seconds + 10) * 1000; Date.now() < end && !meter.done;) {
      await page.waitForTimeout(250);
      if (traced && !breakdown && meter.seconds.length >= 4) {
        await browser.startTracing(page, { categories: ['toplevel', 'gpu', 'viz', 'devtools.timeline'] });
        const from = meter.seconds.length;
        await page.waitForTimeout(3000);
        const trace = await browser.stopTracing();
        const during = meter.seconds.slice(from - 1).map((second) => second.fps);
        breakdown = Breakdown(trace.toString(), 3 * Median(during));
      }
    }
    return { ...meter.Result(), size, breakdown };
  } finally {
    await browser.close();
  }
}

// The X server's share counts with the desktop's: it takes each frame to the screen, as the
// browser's compositor does (counted in its GPU process).
async function Desktop(display, server) {
  const data = await mkdtemp(path.join(tmpdir(), 'washer-frame-'));
  const run = spawn(path.join(top, 'build', 'bin', 'game'),
                    ['--scene', 'GamePlay', '--level', '1', '--autoplay', '--fps', '--consent', 'accept', '--seed', '7', '--data-dir', data],
                    { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, DISPLAY: display, vblank_mode: '0' } });
  const meter = FrameMeter(async () => (await TreeCpuSeconds(run.pid)) + (await TreeCpuSeconds(server)));
  let size = '';
  const take = (chunk) => {
    for (const line of chunk.toString().split('\n')) {
      const window = /desktop: window (\d+x\d+)/.exec(line);
      if (window) size = window[1];
      meter.feed(line);
      if (meter.done) run.kill('SIGTERM');
    }
  };
  run.stdout.on('data', take);
  run.stderr.on('data', take);
  const stop = setTimeout(() => run.kill('SIGTERM'), (seconds + 10) * 1000);
  await new Promise((resolve) => run.on('exit', resolve));
  clearTimeout(stop);
  return { ...meter.Result(), size };
}

const Line = (label, r) => `${label} (drawable ${r.size}): frame ${r.frameMs?.toFixed(2)} ms (${r.fps?.toFixed(1)} fps), ` +
                           `CPU ${r.cpuMs === undefined ? '?' : r.cpuMs.toFixed(1)} ms a frame [load ${Load()}]`;
const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1600x900x24', '-nolisten', 'tcp'], { stdio: ['ignore', 'pipe', 'ignore'] });
const display = await new Promise((resolve) => xvfb.stdout.once('data', (d) => resolve(`:${d.toString().trim()}`)));
const ratios = { frame: [], cpu: [] };
try {
  for (let round = 1; round <= rounds; ++round) {
    const web = await Browser({ viewport: { width: 1280, height: 720 } });
    console.log(Line(`round ${round}: browser 1280x720`, web));
    if (round === 1) console.log(`  a frame, traced in another run: ${(await Browser({ viewport: { width: 1280, height: 720 } }, true)).breakdown}`);
    const desk = await Desktop(display, xvfb.pid);
    console.log(Line(`round ${round}: desktop 1280x720`, desk));
    const phone = await Browser({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    console.log(Line(`round ${round}: browser 844x390 at device scale 3`, phone));
    ratios.frame.push(web.frameMs / desk.frameMs);
    if (web.cpuMs && desk.cpuMs) ratios.cpu.push(web.cpuMs / desk.cpuMs);
    console.log(`round ${round}: browser / desktop at 1280x720: frame ${ratios.frame.at(-1).toFixed(2)}x, CPU a frame ${(web.cpuMs / desk.cpuMs).toFixed(2)}x`);
  }
} finally {
  xvfb.kill('SIGTERM');
  server.close();
}
console.log(`browser / desktop at 1280x720 on llvmpipe, median of ${rounds} rounds: frame ${Median(ratios.frame).toFixed(2)}x ` +
            `(${ratios.frame.map((r) => r.toFixed(2)).join(', ')}), CPU a frame ${Median(ratios.cpu)?.toFixed(2)}x (${ratios.cpu.map((r) => r.toFixed(2)).join(', ')})`);
