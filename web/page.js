// The page around the game (build-web/index.html): the command line from the address, the
// data directory in the browser's storage, the canvas at the screen's size, the phone's
// habits (full screen and sound on the first touch, a hint in portrait), and one line on
// screen for what the player must know.
'use strict';

const kDataRoot = '/data';       // XDG_DATA_HOME: the game keeps its files in /data/washer
const kGameDir = '/data/washer';
const kSaveFile = 'TavrinGameData.Chull';
// The drawing buffer's size in device pixels, at most: a phone's screen has three or more
// device pixels to a CSS pixel, and every one of them drawn costs the GPU a shading of the
// lit surfaces for a sharpness few eyes see at arm's length. A benchmark may try another.
const kPixelBudget = window.washerPixelBudget || 700_000;

const notice = document.getElementById('notice');
let noticeTimer = 0;
// One line for the player; errors stay until the next line, the rest fade.
function say(text, sticky) {
  notice.textContent = text;
  notice.style.display = 'block';
  clearTimeout(noticeTimer);
  if (!sticky) noticeTimer = setTimeout(() => { notice.style.display = 'none'; }, 8000);
}

// "?autoplay&levels=2&consent=accept" is "--autoplay --levels 2 --consent accept".
function ArgumentsFromAddress(search) {
  const args = [];
  for (const part of search.replace(/^\?/, '').split('&')) {
    if (!part) continue;
    const eq = part.indexOf('=');
    const key = decodeURIComponent(eq < 0 ? part : part.slice(0, eq));
    args.push('--' + key);
    if (eq >= 0) args.push(decodeURIComponent(part.slice(eq + 1).replace(/\+/g, ' ')));
  }
  return args;
}

// The device's pixel ratio, lowered where the screen would take more pixels than the budget
// (never below one device pixel to a CSS pixel): the game's drawable size follows it.
const realRatio = window.devicePixelRatio || 1;
function DrawnPixelRatio() {
  const cssPixels = Math.max(1, window.innerWidth * window.innerHeight);
  return Math.max(1, Math.min(realRatio, Math.sqrt(kPixelBudget / cssPixels)));
}
Object.defineProperty(window, 'devicePixelRatio', { get: DrawnPixelRatio, configurable: true });

const storage = { kept: true, syncing: false, again: false, told: false };

function StorageLost(why) {
  storage.kept = false;
  if (storage.told) return;
  storage.told = true;
  const line = `Progress is not being saved: the browser ${why}. The game plays on.`;
  console.warn('page: ' + line);
  say(line, true);
}

// A sync that meets a file the game is renaming at that moment (a crash-safe write's
// temporary) fails although the storage is fine: it is tried again a few times, and only a
// storage that keeps refusing (full, or taken away) is told to the player.
const kSyncTries = 4;
function Persist(failures = 0) {
  if (!storage.kept) return;
  if (storage.syncing) { storage.again = true; return; }
  storage.syncing = true;
  FS.syncfs(false, (err) => {
    if (err) {
      if (failures + 1 < kSyncTries && !(err.name === 'QuotaExceededError')) {
        setTimeout(() => { storage.syncing = false; Persist(failures + 1); }, 250 * (failures + 1));
        return;
      }
      storage.syncing = false;
      const detail = [err.name, err.errno, err.message].filter((x) => x !== undefined && x !== '').join(' ');
      StorageLost(err.name === 'QuotaExceededError' ? 'storage is full' : `refused to keep it (${detail})`);
      return;
    }
    storage.syncing = false;
    if (storage.again) { storage.again = false; Persist(); }
  });
}

// The log and the analytics events grow a line at a time, without the crash-safe write that
// hands a file on: what they gained reaches the storage every few seconds, and at once when
// the page goes out of sight (a phone's home button may be the last the page hears of).
const kFlushSeconds = 10;
let flushedLook = '';
function DataDirLook() {
  try {
    return FS.readdir(kGameDir).filter((n) => n !== '.' && n !== '..').map((n) => {
      const s = FS.stat(`${kGameDir}/${n}`);
      return `${n} ${s.size} ${s.mtime.getTime()}`;
    }).join('\n');
  } catch (e) {
    return '';  // the game has not made its folder yet
  }
}
function FlushIfChanged() {
  if (!storage.kept || typeof FS === 'undefined') return;
  const look = DataDirLook();
  if (look === flushedLook) return;
  flushedLook = look;
  Persist();
}
setInterval(FlushIfChanged, kFlushSeconds * 1000);
// A moment later: the game hears of it in its next frame and logs its pause.
document.addEventListener('visibilitychange', () => {
  if (document.hidden) setTimeout(FlushIfChanged, 250);
});
window.addEventListener('pagehide', FlushIfChanged);

// True once every write the game made has reached the storage (the browser test waits on it).
window.washerStorageIdle = () => !storage.syncing && !storage.again;

function MountStorage() {
  FS.mkdir(kDataRoot);
  let db = null;
  try {
    db = window.indexedDB;
  } catch (e) {
    db = null;
  }
  if (!db) {
    StorageLost('gives this page no storage (a private window?)');
    return;
  }
  FS.mount(IDBFS, {}, kDataRoot);
  addRunDependency('storage');
  FS.syncfs(true, (err) => {
    if (err) {
      // What is there cannot be read: play on in memory rather than over it.
      FS.unmount(kDataRoot);
      StorageLost(`refused its storage (${err.name || err.message || err})`);
    }
    removeRunDependency('storage');
  });
}

// The game's threads run in workers. A few are made with the page and load the game's
// module while its start goes on (the runtime does not wait for them); a thread beyond them
// has a worker made for it then. Either way a thread starts once the page's event loop has
// heard that its worker is ready, so the main thread must not wait on a thread before it has
// let the page run: the ordinary start does not. A start straight into a later scene waits
// for that scene's sounds (made on threads) while building it, and a screenshot run waits
// for the services before every frame: for those the page makes a worker for every thread
// of the start first and waits until all are ready.
const kThreadsAtStart = 16;
function AwaitWorkers() {
  addRunDependency('workers');
  const workers = PThread.unusedWorkers;
  while (workers.length < kThreadsAtStart) {
    PThread.allocateUnusedWorker();
    PThread.loadWasmModuleToWorker(workers[workers.length - 1]);
  }
  const check = () => (workers.every((w) => w.loaded) ? removeRunDependency('workers') : setTimeout(check, 2));
  check();
}
const kWaitsOnThreadsAtOnce = ['--scene', '--screenshot'];

var Module = {
  arguments: ArgumentsFromAddress(location.search),
  canvas: document.getElementById('canvas'),
  print: (text) => console.log(text),
  printErr: (text) => {
    console.error(text);
    // The game's own answers to what it was handed (a bad option, an unusable file).
    if (/^game: /.test(text)) say(text.replace(/^game: /, ''), true);
  },
  preRun: [() => {
    ENV.XDG_DATA_HOME = kDataRoot;
    ENV.WASHER_CONTENT_DIR = '/content';
    MountStorage();
    if (Module.arguments.some((a) => kWaitsOnThreadsAtOnce.includes(a))) AwaitWorkers();
  }],
  onRuntimeInitialized: () => {
    performance.mark('washer: runtime ready');  // for the benchmark's start-up breakdown
    document.getElementById('loading').style.display = 'none';
  },
  washerPersist: Persist,
  washerRunEnded: (status) => {
    window.washerExitStatus = status;
    console.log(`page: the game's run ended with status ${status}`);
  },
  onExit: (status) => {
    window.washerExitStatus = status;
    document.getElementById('loading').style.display = 'none';
  },
  onAbort: (what) => say(`The game stopped: ${what}. Reload the page to play again.`, true),
};
window.Module = Module;

// The first touch: the whole screen where the browser allows it, landscape where it can be
// locked, and the sound (browsers start audio only from a gesture).
let firstGesture = true;
function OnGesture(e) {
  const audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state === 'suspended') audio.resume();
  if (!firstGesture) return;
  firstGesture = false;
  if (e.pointerType === 'touch' || e.type === 'touchend') {
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
        if (screen.orientation && screen.orientation.lock)
          screen.orientation.lock('landscape').catch(() => {});
      }).catch(() => {});
    }
  }
}
for (const kind of ['pointerdown', 'touchend', 'keydown'])
  window.addEventListener(kind, OnGesture, { capture: true, passive: true });

// Taking the save out and putting one back.
document.getElementById('save-download').addEventListener('click', () => {
  let bytes;
  try {
    bytes = FS.readFile(`${kGameDir}/${kSaveFile}`);
  } catch (e) {
    say('There is no save yet: play a level first.');
    return;
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = kSaveFile;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
});
const saveInput = document.getElementById('save-file');
document.getElementById('save-upload').addEventListener('click', () => saveInput.click());
saveInput.addEventListener('change', async () => {
  const file = saveInput.files[0];
  saveInput.value = '';
  if (!file) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const check = Module.ccall('washer_check_save', 'string', ['array', 'number'], [bytes, bytes.length]);
  if (check) {
    say(`${file.name} is not a Washer save (${check}); your progress is as it was.`, true);
    return;
  }
  FS.writeFile(`${kGameDir}/${kSaveFile}`, bytes);
  storage.again = false;
  FS.syncfs(false, () => location.reload());
});
