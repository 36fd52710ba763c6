// The browser's services to the game: sound starting on the first gesture and stopping while the page is
// hidden, the Gamepad API as input, and full screen on request.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { landscape, menuButton, open, portrait, tapUi, useSite, waitForReport } from './harness.mjs';

const shared = useSite();

// Browsers start sound only after a gesture, but this headless Chromium lets every page play, and never
// hides a page: its audio contexts are made to start suspended, as a phone's browser starts them, and
// window.testHide(hidden) hides and shows the page as a switch to another app does.
const phoneBrowser = () => {
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(options) {
      super(options);
      this.suspend();
    }
  };
  let hidden = false;
  Object.defineProperty(Document.prototype, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(Document.prototype, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  window.testHide = (now) => {
    hidden = now;
    document.dispatchEvent(new Event('visibilitychange'));
  };
};

const audioState = (page) => page.evaluate(() => {
  const context = window.AL && AL.currentCtx && AL.currentCtx.audioCtx;
  return context ? context.state : 'none';
});

async function audioStateIs(page, wanted, what) {
  await page.waitForFunction((w) => {
    const context = window.AL && AL.currentCtx && AL.currentCtx.audioCtx;
    return context && context.state === w;
  }, wanted, { timeout: 20000 }).catch(async () => {
    throw new Error(`${what}: the sound is ${await audioState(page)}, not ${wanted}`);
  });
}

test('sound waits for the first tap, and stops while the page is hidden', async () => {
  const { context, page, errors } = await open(shared.browser, portrait, phoneBrowser);
  await page.goto(shared.address);
  await menuButton(page, 'New Game');
  await audioStateIs(page, 'suspended', 'before a gesture');
  assert.equal(await page.evaluate(() => document.visibilityState), 'visible');
  await tapUi(page, 'OptionsButton', true, 'the options button');
  await audioStateIs(page, 'running', 'after the first tap');

  await page.evaluate(() => window.testHide(true));
  await audioStateIs(page, 'suspended', 'while hidden');
  await page.evaluate(() => window.testHide(false));
  await audioStateIs(page, 'running', 'shown again');
  assert.deepEqual(errors, []);
  await context.close();
});

// A standard-mapping pad whose buttons and sticks the test sets through window.testPad.
const mockGamepad = () => {
  const pad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  window.testPad = {
    set(index, pressed) {
      pad.buttons[index] = { pressed, touched: pressed, value: pressed ? 1 : 0 };
      pad.timestamp += 1;
    },
  };
  navigator.getGamepads = () => [pad, null, null, null];
};

test('a pad\'s Start opens the level\'s menu and its B closes it', async () => {
  const { context, page, errors } = await open(shared.browser, landscape, mockGamepad);
  await page.goto(shared.address);
  await tapUi(page, 'ContinueButton', false, 'New Game');
  await waitForReport(page, `(r) => r.scene === 1 && r.readyForInput`, 'level 1');
  const press = async (button) => {
    await page.evaluate((b) => window.testPad.set(b, true), button);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    await page.evaluate((b) => window.testPad.set(b, false), button);
  };
  await press(9);
  await waitForReport(page, `(r) => r.ui.some((u) => u.name === 'LevelMenu' && u.scaleX === 1)`, 'the pause menu opened by Start');
  await press(1);
  await waitForReport(page, `(r) => !r.ui.some((u) => u.name === 'LevelMenu' && u.scaleX > 0) && r.readyForInput`,
    'the pause menu closed by B');
  assert.deepEqual(errors, []);
  await context.close();
});

test('Alt+Enter puts the game in full screen and takes it out again', async () => {
  const { context, page, errors } = await open(shared.browser, landscape);
  await page.goto(shared.address);
  await menuButton(page, 'New Game');
  assert.equal(await page.evaluate(() => document.fullscreenElement), null);
  // Held as a person holds them: the game reads the chord on a frame and the browser lets a page go full
  // screen in the handler of the keys' release.
  const chord = async () => {
    await page.keyboard.down('Alt');
    await page.keyboard.down('Enter');
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    await page.keyboard.up('Enter');
    await page.keyboard.up('Alt');
  };
  await chord();
  await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'stage', null, { timeout: 20000 });
  await chord();
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 20000 });
  assert.deepEqual(errors, []);
  await context.close();
});
