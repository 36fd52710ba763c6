// Starts the game in the page: the save cipher's libraries, the typeface, the data directory in
// IndexedDB, then the program; installs the service worker and gives tests and tools window.bracken.
import { cbc } from './lib/noble-ciphers/aes.js';
import { pbkdf2 } from './lib/noble-hashes/pbkdf2.js';
import { sha1 } from './lib/noble-hashes/legacy.js';

globalThis.brackenCipher = {
  cbc: (key, iv) => cbc(key, iv),  // PKCS#7 padding, as the desktop's OpenSSL
  pbkdf2Sha1: (password, salt, iterations, length) => pbkdf2(sha1, password, salt, { c: iterations, dkLen: length }),
};

const canvas = document.getElementById('canvas');
const message = document.getElementById('message');
const dataDir = '/data';
let leaving = false;

// The report of the running scene, as the replay command gives it, with interface rects ([x, y, w, h])
// and waypoint points in CSS pixels from the canvas's top-left corner.
function report() {
  if (!window.Module || !Module.calledRun || !Module._bm_report) {
    return null;
  }
  const r = JSON.parse(Module.UTF8ToString(Module._bm_report()));
  if (!r) {
    return null;
  }
  const ratio = r.pixelRatio || 1;
  const height = r.screenSize[1];
  const round = (v) => Math.round(v * 1000) / 1000;
  for (const item of r.ui || []) {
    if (Array.isArray(item.rect)) {
      const [x, y, w, h] = item.rect;
      item.rect = [round(x / ratio), round((height - y - h) / ratio), round(w / ratio), round(h / ratio)];
    }
  }
  for (const w of r.waypoints || []) {
    if (Array.isArray(w.screen)) {
      w.screen = [round(w.screen[0] / ratio), round((height - w.screen[1]) / ratio)];
    }
  }
  return r;
}

// The bytes of a file of the data directory, or null.
function readData(name) {
  try {
    return FS.readFile(dataDir + '/' + name);
  } catch (e) {
    return null;
  }
}

// Writes a file into the data directory and copies it to IndexedDB; resolves once it is kept there.
function writeData(name, bytes) {
  FS.writeFile(dataDir + '/' + name, bytes);
  return new Promise((resolve, reject) => FS.syncfs(false, (err) => (err ? reject(err) : resolve())));
}

window.bracken = { report, readData, writeData, firstFrameAt: null, errors: [] };

window.addEventListener('error', (e) => window.bracken.errors.push(String(e.message || e)));

// The browser's Back is the game's: above the site's own entry, the page's history holds one entry for
// each step back the game can take (an open panel, a level), as the game tells through
// Module.brackenHistoryDepth. A Back onto one of them is handed to the game, which closes its top panel
// or leaves the level; panels opened and closed by the game itself (a tap, Escape) add and take away
// entries. With nothing open at the main menu the site has no entry of the game's left, and Back leaves
// the site as from any page.
const history_ = {
  depth: 0,        // the game's entries now in the page's history (history.state.depth)
  wanted: 0,       // what the game last told
  moving: false,   // a history.go of the page's own is under way
  waiting: false,  // a Back was handed to the game, which has not told its count since
};
function entryDepth(state) {
  return state && state.bracken && Number.isInteger(state.depth) ? state.depth : 0;
}
function syncHistory() {
  if (history_.moving || history_.waiting || leaving) {
    return;
  }
  while (history_.depth < history_.wanted) {
    history_.depth += 1;
    history.pushState({ bracken: true, depth: history_.depth, pageBefore: pageBefore() }, '');
  }
  if (history_.depth > history_.wanted) {
    history_.moving = true;
    history.go(history_.wanted - history_.depth);
  }
}
// Every entry of the game's keeps whether there is a page before the site.
function pageBefore() {
  return !!(history.state && history.state.pageBefore);
}
function keepHistoryEntry() {
  if (!history.state || !history.state.bracken) {
    // Whether the tab has a page before the site to go back to when the game quits.
    history.replaceState({ bracken: true, depth: 0, pageBefore: history.length > 1 }, '');
  }
  // After a reload the game starts at its main menu: entries left from before are taken away.
  history_.depth = entryDepth(history.state);
  syncHistory();
}
// A page kept by the browser after it was left comes back playing, its history as it was.
window.addEventListener('pageshow', (e) => {
  if (e.persisted) {
    leaving = false;
    syncHistory();
  }
});
window.addEventListener('popstate', (e) => {
  if (leaving) {
    return;
  }
  const depth = entryDepth(e.state);
  const steps = history_.depth - depth;
  const own = history_.moving;
  history_.moving = false;
  history_.depth = depth;
  if (!own && steps > 0 && Module._bm_back) {
    history_.waiting = true;
    for (let i = 0; i < steps; i += 1) {
      Module._bm_back();
    }
  }
  syncHistory();
});

// Browsers start sound only after a gesture; a touch's end, a click or a key is one everywhere. While the
// page is hidden the sound stops whole (the game pauses its voices, and the page its audio context).
let soundAllowed = false;
function audioContext() {
  return window.AL && AL.currentCtx ? AL.currentCtx.audioCtx : null;
}
function resumeSound() {
  soundAllowed = true;
  const context = audioContext();
  if (context && context.state === 'suspended' && document.visibilityState === 'visible') {
    context.resume().catch(() => {});
  }
}
for (const name of ['touchend', 'pointerup', 'click', 'keydown']) {
  document.addEventListener(name, resumeSound, { capture: true, passive: true });
}

document.addEventListener('visibilitychange', () => {
  const context = audioContext();
  if (document.visibilityState === 'hidden') {
    if (context && context.state === 'running') {
      context.suspend().catch(() => {});
    }
    // After the game's own handler, which saves the preferences as the page goes to the background.
    if (Module._bm_page_hidden) {
      setTimeout(() => Module._bm_page_hidden(), 0);
    }
  } else if (soundAllowed && context && context.state === 'suspended') {
    context.resume().catch(() => {});
  }
});
window.addEventListener('pagehide', () => Module._bm_page_hidden && Module._bm_page_hidden());

window.Module = {
  canvas,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  preRun: [
    () => {
      // The data directory lives in IndexedDB: read back before the game starts.
      FS.mkdir(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      Module.brackenDataMounted = true;
      addRunDependency('bracken-data');
      FS.syncfs(true, (err) => {
        if (err) {
          console.error('The saved game could not be read from the browser\'s storage: ' + (err.message || err));
        }
        removeRunDependency('bracken-data');
      });
    },
  ],
  brackenSynced: (error) => Module.ccall('bm_storage_synced', null, ['string'], [error]),
  brackenFirstFrame: () => {
    window.bracken.firstFrameAt = performance.now();
    message.remove();
  },
  brackenHistoryDepth: (depth) => {
    history_.wanted = depth;
    history_.waiting = false;
    syncHistory();
  },
  brackenLeave: () => {
    // Back past the game's entries to the page before; a site opened on its own (a new tab, the
    // installed app) closes, where the browser lets it, and otherwise the game plays on.
    if (pageBefore()) {
      leaving = true;
      history.go(-(history_.depth + 1));
    } else {
      window.close();
    }
  },
  onAbort: (what) => {
    message.textContent = 'The game stopped: ' + what;
  },
};

async function start() {
  keepHistoryEntry();
  if (!('WebGL2RenderingContext' in window)) {
    message.textContent = 'This browser has no WebGL 2, which the game needs.';
    return;
  }
  try {
    await Promise.all(['16px', 'bold 16px', 'italic 16px', 'bold italic 16px'].map(
      (face) => document.fonts.load(face + ' "Averia Sans GWF"')));
  } catch (e) {
    console.warn('The typeface could not be loaded: ' + e);
  }
  const script = document.createElement('script');
  script.src = 'bracken-marches.js';
  document.body.appendChild(script);
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('No offline play: ' + e));
  }
}

start();
