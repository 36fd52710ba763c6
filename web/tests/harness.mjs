// What the browser tests share: the site served on 127.0.0.1, Debian's Chromium headless on its software
// renderer through playwright-core, pages in landscape and in a phone's portrait, and the waits on the
// page's window.bracken.report() (the replay report of the running scene, with interface rects and
// waypoint points in CSS pixels from the canvas's top-left) so that tests tap what a player sees.
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';

export const root = resolve(import.meta.dirname, '..', '..');
export const site = resolve(process.env.BRACKEN_SITE || join(root, 'build', 'web', 'site'));
export const shots = process.env.BRACKEN_SHOTS || '';
// The desktop program, for what the page must match (BRACKEN_DESKTOP, else the ci build's).
export const desktop = resolve(process.env.BRACKEN_DESKTOP || join(root, 'build', 'ci', 'app', 'bracken-marches'));
export const landscape = { viewport: { width: 1280, height: 720 } };
export const portrait = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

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
export async function serve(folder) {
  const process_ = spawn('python3', [join(root, 'web', 'serve.py'), '--port', '0', folder], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolvePromise, reject) => {
    process_.stdout.once('data', (chunk) => resolvePromise(String(chunk).trim()));
    process_.once('exit', (code) => reject(new Error(`the site's server stopped (${code})`)));
  });
  return { process: process_, url };
}

// Serves the site and starts the browser before the file's tests, and stops both after them. The
// returned object's `address` and `browser` are set once the tests run.
export function useSite() {
  const shared = { address: '', browser: null, server: null };
  before(async () => {
    assert.ok(existsSync(join(site, 'index.html')), `no site in ${site}: run scripts/web build ${site}`);
    const served = await serve(site);
    shared.server = served.process;
    shared.address = served.url;
    shared.browser = await chromium.launch({
      executablePath: findChromium(),
      // Chromium's sandbox cannot start as root; every other user keeps it.
      chromiumSandbox: typeof process.getuid === 'function' && process.getuid() !== 0,
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--disable-quic',
        '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      ],
    });
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.kill();
  });
  return shared;
}

// A new context and page; errors the page logs or throws are collected.
export async function open(browser, options, init) {
  const context = await browser.newContext(options);
  if (init) {
    await context.addInitScript(init);
  }
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  return { context, page, errors };
}

export const report = (page) => page.evaluate(() => window.bracken.report());

// Waits until the running scene's report satisfies `check` (given as the source of a function of r).
export async function waitForReport(page, check, what, timeout = 60000) {
  try {
    await page.waitForFunction(`(() => { const r = window.bracken && window.bracken.report(); return !!r && (${check})(r); })()`,
      null, { timeout, polling: 50 });
  } catch (e) {
    const last = await report(page);
    throw new Error(`waiting for ${what}: ${e.message}\nlast report (scene ${last && last.scene}, ready for input ` +
      `${last && last.readyForInput}): ${JSON.stringify(last).slice(0, 1200)}`);
  }
  return report(page);
}

// Waits until an asynchronous check in the page (a function or its source) comes true, checking every 50 ms.
export async function until(page, check, what) {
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

export function centre(rect) {
  return { x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2 };
}

// The main menu's start button once it shows `text` and takes taps.
export async function menuButton(page, text) {
  const r = await waitForReport(page,
    `(r) => r.scene === 0 && r.ui.some((u) => u.name === 'ContinueButton' && u.text === ${JSON.stringify(text)} && u.interactable)`,
    `the main menu's "${text}"`);
  return r.ui.find((u) => u.name === 'ContinueButton');
}

export async function tap(page, point, touch) {
  if (touch) {
    await page.touchscreen.tap(point.x, point.y);
  } else {
    await page.mouse.click(point.x, point.y);
  }
}

// Waits for the interface element `name` to take taps and stand still (a panel that is opening grows
// around its middle, and a tap on where a button was a frame ago misses), then taps its middle.
export async function tapUi(page, name, touch, what = name) {
  await page.evaluate(() => { window.lastTapTarget = null; });
  const r = await waitForReport(page, `(r) => {
    const u = r.ui.find((e) => e.name === ${JSON.stringify(name)} && e.interactable);
    const now = u ? JSON.stringify(u.rect) : '';
    const last = window.lastTapTarget || {};
    const still = now !== '' && now === last.rect && r.frames !== last.frames;
    if (now !== last.rect) window.lastTapTarget = { rect: now, frames: r.frames };
    return still;
  }`, what);
  await tap(page, centre(r.ui.find((u) => u.name === name).rect), touch);
}

// Plays a recorded solution ([x, y, z] waypoints) on the level that is open, by taps on the waypoints'
// screen points, each when the game takes input; returns once the last tap is taken. A question that
// may come up over the board meanwhile (`question.button` taking taps) is given to `question.answer`,
// and the tap it kept from the board is made again.
export async function playSolution(page, scene, solution, touch, question = null) {
  const asked = question ? `r.ui.some((u) => u.name === ${JSON.stringify(question.button)} && u.interactable)` : 'false';
  for (const [x, , z] of solution) {
    for (;;) {
      // Ready for a tap, with the camera at rest: the waypoint stands where it stood a frame before.
      await page.evaluate(() => { window.lastTapTarget = null; });
      const r = await waitForReport(page, `(r) => {
        if (${asked}) return true;
        if (r.scene !== ${scene} || !r.readyForInput) return false;
        const w = r.waypoints.find((p) => p.at[0] === ${x} && p.at[2] === ${z});
        const last = window.lastTapTarget;
        if (!w || !w.screen) return r.waypoints.length > 0;
        if (last && last.frames === r.frames) return false;
        window.lastTapTarget = { screen: w.screen, frames: r.frames };
        // Within half a CSS pixel: a camera easing to rest may keep moving by less than that for long.
        return !!last && Math.abs(last.screen[0] - w.screen[0]) < 0.5 && Math.abs(last.screen[1] - w.screen[1]) < 0.5;
      }`, `level ${scene} ready for a tap on (${x}, ${z})`);
      if (question && (await page.evaluate(`(() => { const r = window.bracken.report(); return ${asked}; })()`))) {
        await question.answer(r);
        continue;
      }
      const waypoint = r.waypoints.find((w) => w.at[0] === x && w.at[2] === z);
      const { width, height } = page.viewportSize();
      assert.ok(waypoint && waypoint.screen && waypoint.screen[0] >= 0 && waypoint.screen[0] < width &&
        waypoint.screen[1] >= 0 && waypoint.screen[1] < height, `level ${scene}: waypoint (${x}, ${z}) is on screen: ${JSON.stringify(waypoint)}`);
      await tap(page, { x: waypoint.screen[0], y: waypoint.screen[1] }, touch);
      const after = await waitForReport(page,
        `(r) => r.scene !== ${scene} || r.result !== 'playing' || !r.readyForInput || r.taps > ${r.taps} || ${asked}`,
        `level ${scene}: tap on (${x}, ${z}) taken`);
      if (after.scene !== scene || after.result !== 'playing' || !after.readyForInput || after.taps > r.taps) {
        break;
      }
    }
  }
}

export async function screenshot(page, name) {
  const picture = await page.screenshot(shots ? { path: join(shots, name) } : {});
  return decodePng(picture);
}

// Runs the desktop program with `args` and returns its output.
export function runDesktop(args, what) {
  assert.ok(existsSync(desktop), `the desktop program is needed for ${what}: ${desktop}`);
  return execFileSync(desktop, args, { encoding: 'utf8' });
}

// The save the desktop writes when the first `cleared` campaign levels are cleared by their recorded
// solutions, one after the other.
export function desktopSave(cleared = 1) {
  const campaign = JSON.parse(readFileSync(join(root, 'content', 'campaign.json'), 'utf8'));
  const dir = mkdtempSync(join(tmpdir(), 'bracken-save-'));
  try {
    for (let index = 1; index <= cleared; index += 1) {
      const level = JSON.parse(readFileSync(join(root, 'content', campaign.levels[index - 1]), 'utf8'));
      const taps = level.solution.map(([x, , z]) => `${x},${z}`).join(' ');
      const out = runDesktop(['replay', String(index), '--taps', taps, '--data-dir', dir, '--json'], 'the save checks');
      assert.equal(JSON.parse(out).result, 'cleared');
    }
    return readFileSync(join(dir, 'PlayerData'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
