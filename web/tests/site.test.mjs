// The site in a real browser: Debian's Chromium, headless on its software renderer, driven by
// playwright-core against the site served on 127.0.0.1. The page's window.bracken.report() is the replay
// report of the running scene, with interface rects and waypoint points in CSS pixels, so the tests tap
// what a player sees. Needs the site (scripts/web build DIR; BRACKEN_SITE names DIR) and, for the save
// checks, the desktop program (BRACKEN_DESKTOP, else build/ci/app/bracken-marches).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { colourStats, decodePng } from './png.mjs';

const root = resolve(import.meta.dirname, '..', '..');
const site = resolve(process.env.BRACKEN_SITE || join(root, 'build', 'web', 'site'));
const desktop = resolve(process.env.BRACKEN_DESKTOP || join(root, 'build', 'ci', 'app', 'bracken-marches'));
const shots = process.env.BRACKEN_SHOTS || '';
const landscape = { viewport: { width: 1280, height: 720 } };
const portrait = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Level 1, and the name its records are kept under: its file's, without ".json".
const level1Name = '01-first-steps';
const level1 = JSON.parse(readFileSync(join(root, 'content', 'levels', `${level1Name}.json`), 'utf8'));

let server;
let address;
let browser;

function findChromium() {
  if (process.env.BRACKEN_CHROMIUM) {
    return process.env.BRACKEN_CHROMIUM;
  }
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir, name);
      if (dir && existsSync(candidate)) {
        return candidate;
      }
    }
  }
  throw new Error('No chromium on the PATH: run scripts/setup, or name one in BRACKEN_CHROMIUM');
}

// Serves a folder on a free port of 127.0.0.1; resolves with the server and its address.
async function serve(folder) {
  const process_ = spawn('python3', [join(root, 'web', 'serve.py'), '--port', '0', folder], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolvePromise, reject) => {
    process_.stdout.once('data', (chunk) => resolvePromise(String(chunk).trim()));
    process_.once('exit', (code) => reject(new Error(`the site's server stopped (${code})`)));
  });
  return { process: process_, url };
}

before(async () => {
  assert.ok(existsSync(join(site, 'index.html')), `no site in ${site}: run scripts/web build ${site}`);
  ({ process: server, url: address } = await serve(site));
  browser = await chromium.launch({
    executablePath: findChromium(),
    // Chromium's sandbox cannot start as root; every other user keeps it.
    chromiumSandbox: typeof process.getuid === 'function' && process.getuid() !== 0,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--disable-quic',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

async function open(options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  return { context, page, errors };
}

const report = (page) => page.evaluate(() => window.bracken.report());

// Waits until the running scene's report satisfies `check` (given as the source of a function of r).
async function waitForReport(page, check, what) {
  try {
    await page.waitForFunction(`(() => { const r = window.bracken && window.bracken.report(); return !!r && (${check})(r); })()`,
      null, { timeout: 60000, polling: 50 });
  } catch (e) {
    throw new Error(`waiting for ${what}: ${e.message}\nlast report: ${JSON.stringify(await report(page)).slice(0, 600)}`);
  }
  return report(page);
}

// Waits until an asynchronous check in the page (a function or its source) comes true, checking every 50 ms.
async function until(page, check, what) {
  const poll = page.evaluate(`(async () => {
    const check = ${check};
    while (!(await check())) await new Promise((done) => setTimeout(done, 50));
  })()`);
  let timer;
  const limit = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`waiting for ${what}`)), 60000); });
  try {
    await Promise.race([poll, limit]);
  } finally {
    clearTimeout(timer);
  }
}

function centre(rect) {
  return { x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2 };
}

async function menuButton(page, text) {
  const r = await waitForReport(page,
    `(r) => r.scene === 0 && r.ui.some((u) => u.name === 'ContinueButton' && u.text === ${JSON.stringify(text)} && u.interactable)`,
    `the main menu's "${text}"`);
  return r.ui.find((u) => u.name === 'ContinueButton');
}

async function tap(page, point, touch) {
  if (touch) {
    await page.touchscreen.tap(point.x, point.y);
  } else {
    await page.mouse.click(point.x, point.y);
  }
}

// Plays level 1's recorded solution by taps on the waypoints' screen points, each when the game takes input.
async function clearLevel1(page, touch) {
  for (const [x, , z] of level1.solution) {
    const r = await waitForReport(page, `(r) => r.scene === 1 && r.readyForInput && r.waypoints.length > 0`, 'level 1 ready for a tap');
    const waypoint = r.waypoints.find((w) => w.at[0] === x && w.at[2] === z);
    const { width, height } = page.viewportSize();
    assert.ok(waypoint && waypoint.screen && waypoint.screen[0] >= 0 && waypoint.screen[0] < width &&
      waypoint.screen[1] >= 0 && waypoint.screen[1] < height, `waypoint (${x}, ${z}) is on screen: ${JSON.stringify(waypoint)}`);
    await tap(page, { x: waypoint.screen[0], y: waypoint.screen[1] }, touch);
    await waitForReport(page, `(r) => r.scene !== 1 || r.result !== 'playing' || !r.readyForInput || r.taps > ${r.taps}`, `tap on (${x}, ${z}) taken`);
  }
  // The save is written as the level is left for the next one.
  await waitForReport(page, `(r) => r.scene === 2`, 'level 1 cleared and level 2 loaded');
}

function desktopSave() {
  assert.ok(existsSync(desktop), `the desktop program is needed for the save checks: ${desktop}`);
  const dir = mkdtempSync(join(tmpdir(), 'bracken-save-'));
  try {
    const taps = level1.solution.map(([x, , z]) => `${x},${z}`).join(' ');
    const out = execFileSync(desktop, ['replay', '1', '--taps', taps, '--data-dir', dir, '--json'], { encoding: 'utf8' });
    assert.equal(JSON.parse(out).result, 'cleared');
    return readFileSync(join(dir, 'PlayerData'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

async function screenshot(page, name) {
  const picture = await page.screenshot(shots ? { path: join(shots, name) } : {});
  return decodePng(picture);
}

test('the site is at most 4 MB compressed', () => {
  let total = 0;
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else total += gzipSync(readFileSync(path), { level: 9 }).length;
    }
  };
  walk(site);
  console.log(`budget: the site's files are ${(total / 1e6).toFixed(2)} MB compressed (gzip -9)`);
  assert.ok(total <= 4e6, `${total} bytes compressed`);
});

test('landscape: the first frame comes, Back asks whether to quit, the game draws real pictures; an empty WebGL 2 page is timed beside it', async () => {
  const { context, page, errors } = await open(landscape);
  await page.route(`${address}__empty.html`, (route) => route.fulfill({ contentType: 'text/html', body:
    '<canvas id=c width=1280 height=720></canvas><script>const gl=document.getElementById("c").getContext("webgl2");' +
    'requestAnimationFrame(()=>{gl.clearColor(0.2,0.3,0.2,1);gl.clear(gl.COLOR_BUFFER_BIT);' +
    'requestAnimationFrame(()=>{window.firstFrameAt=performance.now();});});</script>' }));
  await page.goto(`${address}__empty.html`);
  const empty = await page.waitForFunction(() => window.firstFrameAt).then((h) => h.jsonValue());
  await page.goto(address);
  await page.waitForFunction(() => window.bracken && window.bracken.firstFrameAt);
  const first = await page.evaluate(() => window.bracken.firstFrameAt);
  console.log(`budget: first frame ${first.toFixed(0)} ms after navigation; an empty WebGL 2 page ${empty.toFixed(0)} ms`);
  const button = await menuButton(page, 'New Game');
  const menu = colourStats(await screenshot(page, 'landscape-menu.png'));
  assert.ok(menu.colours >= 64, `the menu has ${menu.colours} colours`);
  // The browser's Back is the game's back key: on the main menu it asks whether to quit, and the page stays.
  await page.goBack();
  const question = await waitForReport(page, `(r) => r.ui.some((u) => u.name === 'gameQuitPanel' && u.scaleX === 1) &&
    r.ui.some((u) => u.name === 'QuitNoButton' && u.interactable)`, 'the quit question open after Back');
  assert.equal(new URL(page.url()).origin, new URL(address).origin);
  await tap(page, centre(question.ui.find((u) => u.name === 'QuitNoButton').rect), false);
  await waitForReport(page, `(r) => r.ui.some((u) => u.name === 'ContinueButton' && u.interactable)`, 'the menu again');
  // The menu stands on a plain background; the board is the picture the game is about.
  await tap(page, centre(button.rect), false);
  await waitForReport(page, `(r) => r.scene === 1 && r.readyForInput && r.waypoints.length > 1`, 'level 1');
  const board = colourStats(await screenshot(page, 'landscape-level1.png'));
  assert.ok(board.colours >= 64, `level 1 has ${board.colours} colours`);
  assert.ok(board.topShare <= 0.8, `the commonest colour covers ${(board.topShare * 100).toFixed(1)} % of level 1`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('portrait touch: New Game, level 1 by taps, the save as the desktop writes it, a pinch, Continue after a reload, offline', async () => {
  const { context, page, errors } = await open(portrait);
  await page.goto(address);
  const button = await menuButton(page, 'New Game');
  await tap(page, centre(button.rect), true);
  let r = await waitForReport(page, `(r) => r.scene === 1 && r.readyForInput && r.waypoints.length > 1`, 'level 1');
  assert.equal(r.orientation, 'portrait');
  assert.equal(r.pixelRatio, 3);
  await screenshot(page, 'portrait-level1.png');

  await clearLevel1(page, true);
  await waitForReport(page, `(r) => r.storageSynced`, 'the save kept in IndexedDB');
  const webSave = Buffer.from(await page.evaluate(() => Array.from(window.bracken.readData('PlayerData') || [])));
  assert.ok(webSave.length > 0, 'the page wrote a save');
  assert.ok(webSave.equals(desktopSave()), 'the page\'s save is the desktop\'s, byte for byte');
  // The clear's best is kept beside the save, and copied to IndexedDB with it.
  const records = () => page.evaluate(() => new TextDecoder().decode(window.bracken.readData('records.json') || new Uint8Array()));
  const kept = { levels: { [level1Name]: { best: level1.solution.length } } };
  assert.deepEqual(JSON.parse(await records()), kept);

  r = await waitForReport(page, `(r) => r.scene === 2 && r.readyForInput && r.waypoints.length > 1`, 'level 2');
  // Two fingers moving apart narrow the view: the waypoints stand further apart on the screen.
  const spread = (rep) => {
    const [a, b] = rep.waypoints.filter((w) => w.screen).slice(0, 2);
    return Math.hypot(a.screen[0] - b.screen[0], a.screen[1] - b.screen[1]);
  };
  const before = spread(r);
  const cdp = await context.newCDPSession(page);
  const fingers = (d) => [{ x: 195 - d, y: 600, id: 0 }, { x: 195 + d, y: 600, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(20) });
  for (let d = 30; d <= 120; d += 10) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(d) });
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  r = await waitForReport(page, `(r) => r.readyForInput`, 'the board at rest after the pinch');
  assert.ok(spread(r) > before * 1.1, `waypoints ${before.toFixed(1)} px apart before the pinch, ${spread(r).toFixed(1)} after`);
  await screenshot(page, 'portrait-level2-pinched.png');

  await page.reload();
  await menuButton(page, 'Continue');
  await screenshot(page, 'portrait-continue.png');
  assert.deepEqual(JSON.parse(await records()), kept, 'the best read back from IndexedDB');

  // With the network cut, the service worker serves the whole site and the game plays.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  const resume = await menuButton(page, 'Continue');
  await tap(page, centre(resume.rect), true);
  r = await waitForReport(page, `(r) => r.scene === 2 && r.waypoints.length > 0`, 'level 2, offline');
  assert.deepEqual(errors.filter((e) => !/net::ERR_INTERNET_DISCONNECTED/.test(e)), []);
  await context.close();
});

test('a save written by the desktop opens in the page', async () => {
  const save = desktopSave();
  const { context, page, errors } = await open(landscape);
  await page.goto(address);
  await menuButton(page, 'New Game');
  await page.evaluate((bytes) => window.bracken.writeData('PlayerData', new Uint8Array(bytes)), Array.from(save));
  await page.reload();
  const button = await menuButton(page, 'Continue');
  await tap(page, centre(button.rect), false);
  await waitForReport(page, `(r) => r.scene === 2`, 'the level after the cleared one');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a new build replaces the cache in one step: the open page keeps the old files, the next visit has only the new', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'bracken-site-'));
  cpSync(site, folder, { recursive: true });
  const copy = await serve(folder);
  const { context, page } = await open(landscape);
  try {
    const servedMain = (p) => p.evaluate(() => fetch('main.js').then((r) => r.text()));
    const cacheNames = (p) => p.evaluate(() => caches.keys());
    await page.goto(copy.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const [first] = await cacheNames(page);
    assert.equal((await cacheNames(page)).length, 1);

    // The next build changes one file; the worker of the page that is open finds the new one on a visit.
    appendFileSync(join(folder, 'main.js'), '\n// the next build\n');
    execFileSync('python3', [join(root, 'web', 'seal_site.py'), join(root, 'web', 'site', 'sw.js'), folder]);
    await page.reload();
    await until(page, async () => (await caches.keys()).length === 2 &&
      !!(await navigator.serviceWorker.getRegistration()).waiting, 'the next build waiting beside the open one');
    assert.ok(!(await servedMain(page)).includes('the next build'), 'the open page still gets its own build');

    // Once no page of the old build is open, the new build takes over whole and the old cache is gone.
    // The workers' states come from the browser's own account of them (a worker that is done with may
    // stop at any time, so none is asked itself).
    const next = await context.newPage();
    const cdp = await context.newCDPSession(next);
    const states = new Map();
    let changed = () => {};
    cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
      for (const v of versions) states.set(v.versionId, v.status);
      changed();
    });
    await cdp.send('ServiceWorker.enable');
    const stateIs = (wanted) => [...states].filter(([, status]) => status === wanted).map(([id]) => id);
    await new Promise((done) => { changed = () => stateIs('installed').length > 0 && done(); changed(); });
    const [waiting] = stateIs('installed');
    await page.close();
    await new Promise((done) => { changed = () => states.get(waiting) === 'activated' && done(); changed(); });
    await next.goto(copy.url);
    await until(next, `async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] !== ${JSON.stringify(first)};
    }`, 'the old cache gone');
    await next.reload();
    assert.ok((await servedMain(next)).includes('the next build'), 'the next visit gets the new build');
  } finally {
    await context.close();
    copy.process.kill();
    rmSync(folder, { recursive: true, force: true });
  }
});
