// The site in a real browser: its size, the first frame and the pictures, level 1 by touch on a phone, the
// save as the desktop writes it, a pinch, a reload, offline play from the service worker, and a new build
// replacing the cache. Needs the site (scripts/web build DIR; BRACKEN_SITE names DIR) and, for the save
// checks, the desktop program (BRACKEN_DESKTOP, else build/ci/app/bracken-marches).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { colourStats } from './png.mjs';
import { centre, desktopSave, landscape, menuButton, open as openPage, playSolution, portrait, root, screenshot,
  serve, site, tap, until, useSite, waitForReport } from './harness.mjs';

// Level 1, and the name its records are kept under: its file's, without ".json".
const level1Name = '01-first-steps';
const level1 = JSON.parse(readFileSync(join(root, 'content', 'levels', `${level1Name}.json`), 'utf8'));
const shared = useSite();
const open = (options) => openPage(shared.browser, options);

// Plays level 1's recorded solution by taps on the waypoints' screen points; the save is written as the
// level is left for the next one.
async function clearLevel1(page, touch) {
  await playSolution(page, 1, level1.solution, touch);
  await waitForReport(page, `(r) => r.scene === 2`, 'level 1 cleared and level 2 loaded');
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

// A real picture: many colours, and none of them over four fifths of the screen.
async function assertPicture(page, name, what) {
  const stats = colourStats(await screenshot(page, name));
  assert.ok(stats.colours >= 64, `${what} has ${stats.colours} colours`);
  assert.ok(stats.topShare <= 0.8, `the commonest colour covers ${(stats.topShare * 100).toFixed(1)} % of ${what}`);
}

// The first frame the game draws (the main menu), once the page has shown it. That frame lies under the
// fade every scene opens with, which starts from black, so the picture is judged once that fade has ended.
async function firstFrame(page) {
  await page.waitForFunction(() => window.bracken && window.bracken.firstFrameAt);
  const at = await page.evaluate(() => window.bracken.firstFrameAt);
  await waitForReport(page, `(r) => r.scene === 0 && r.overlay === 0`, 'the main menu with its opening fade ended');
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
  return at;
}

test('landscape: the first frame comes and is a real picture, and so is level 1; an empty WebGL 2 page is timed beside it', async () => {
  const { context, page, errors } = await open(landscape);
  await page.route(`${shared.address}__empty.html`, (route) => route.fulfill({ contentType: 'text/html', body:
    '<canvas id=c width=1280 height=720></canvas><script>const gl=document.getElementById("c").getContext("webgl2");' +
    'requestAnimationFrame(()=>{gl.clearColor(0.2,0.3,0.2,1);gl.clear(gl.COLOR_BUFFER_BIT);' +
    'requestAnimationFrame(()=>{window.firstFrameAt=performance.now();});});</script>' }));
  await page.goto(`${shared.address}__empty.html`);
  const empty = await page.waitForFunction(() => window.firstFrameAt).then((h) => h.jsonValue());
  await page.goto(shared.address);
  const first = await firstFrame(page);
  console.log(`budget: first frame ${first.toFixed(0)} ms after navigation; an empty WebGL 2 page ${empty.toFixed(0)} ms`);
  await assertPicture(page, 'landscape-first-frame.png', 'the first frame');
  const button = await menuButton(page, 'New Game');
  await tap(page, centre(button.rect), false);
  await waitForReport(page, `(r) => r.scene === 1 && r.readyForInput && r.waypoints.length > 1`, 'level 1');
  await assertPicture(page, 'landscape-level1.png', 'level 1');
  assert.deepEqual(errors, []);
  await context.close();
});

test('portrait touch: New Game, level 1 by taps, the save as the desktop writes it, a pinch, Continue after a reload, offline', async () => {
  const { context, page, errors } = await open(portrait);
  await page.goto(shared.address);
  await firstFrame(page);
  await assertPicture(page, 'portrait-first-frame.png', 'the first frame');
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
  await page.goto(shared.address);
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
    await until(page, async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return (await caches.keys()).length === 2 && !!registration.waiting && !registration.installing;
    }, 'the next build waiting beside the open one, and no other build on its way');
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
