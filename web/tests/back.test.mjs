// The browser's Back in the game: one history entry for each open panel (the level editor's screen among
// them) and one for a level, so Back closes the top panel, then the next, leaves a level for the main
// menu, and at the main menu with nothing open leaves the site; panels that Escape or a tap opens and
// closes add and take away their entries.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { landscape, menuButton, open, tapUi, useSite, waitForReport } from './harness.mjs';

const shared = useSite();

const isOpen = (name) => `r.ui.some((u) => u.name === '${name}' && u.scaleX === 1)`;
const isClosed = (name) => `!r.ui.some((u) => u.name === '${name}' && u.scaleX > 0)`;

// Waits for `count` of the page's animation frames.
const frames = (page, count) => page.evaluate((n) => new Promise((done) => {
  let left = n;
  const next = () => (--left <= 0 ? done() : requestAnimationFrame(next));
  requestAnimationFrame(next);
}), count);

// The game's entries in the page's history, once the page has caught up with the game.
async function entries(page, wanted, what) {
  await page.waitForFunction((n) => history.state && history.state.depth === n, wanted, { timeout: 20000 })
    .catch(async () => {
      throw new Error(`${what}: the page's history stands at ${JSON.stringify(await page.evaluate(() => history.state))}, not depth ${wanted}`);
    });
  return page.evaluate(() => history.length);
}

test('Back closes panels one at a time, leaves a level for the menu and the menu for the page before; Escape keeps the entries right', async () => {
  const { context, page, errors } = await open(shared.browser, landscape);
  // A page of the same site before the game's, to see where the last Back goes.
  await page.route(`${shared.address}__before.html`, (route) => route.fulfill({ contentType: 'text/html', body: '<p>before</p>' }));
  await page.goto(`${shared.address}__before.html`);
  await page.goto(shared.address);
  await menuButton(page, 'New Game');
  const base = await entries(page, 0, 'the menu with nothing open');

  // Options: one entry while open; Back closes it and the site stays.
  await tapUi(page, 'OptionsButton', false);
  await waitForReport(page, `(r) => ${isOpen('optionPanel')}`, 'the options open');
  assert.equal(await entries(page, 1, 'the options open'), base + 1);
  await page.goBack();
  await waitForReport(page, `(r) => ${isClosed('optionPanel')} && r.ui.some((u) => u.name === 'OptionsButton' && u.interactable)`,
    'the options closed by Back');
  await entries(page, 0, 'the options closed by Back');
  assert.ok(page.url().startsWith(shared.address) && !page.url().includes('__before'), `still on the game: ${page.url()}`);

  // The level editor's screen is one entry too: Back closes it, and the site stays.
  await tapUi(page, 'CreateButton', false, 'the editor\'s button');
  await waitForReport(page, `(r) => r.ui.some((u) => u.name === 'EditorScreen')`, 'the level editor');
  await entries(page, 1, 'the level editor open');
  await page.goBack();
  await waitForReport(page, `(r) => !r.ui.some((u) => u.name === 'EditorScreen') && r.ui.some((u) => u.name === 'OptionsButton' && u.interactable)`,
    'the level editor closed by Back');
  await entries(page, 0, 'the level editor closed by Back');
  assert.ok(page.url().startsWith(shared.address) && !page.url().includes('__before'), `still on the game: ${page.url()}`);

  // Escape opens the quit question and closes it again: the entry comes and goes with it, and no Back
  // reaches the game on the way (the question would open again).
  await page.keyboard.press('Escape');
  await waitForReport(page, `(r) => ${isOpen('gameQuitPanel')}`, 'the quit question opened by Escape');
  await entries(page, 1, 'the quit question opened by Escape');
  await page.keyboard.press('Escape');
  await waitForReport(page, `(r) => ${isClosed('gameQuitPanel')}`, 'the quit question closed by Escape');
  await entries(page, 0, 'the quit question closed by Escape');
  // Had the page's own step back reached the game as a Back, the question would be opening again by now.
  await frames(page, 20);
  const after = await waitForReport(page, `(r) => r.scene === 0`, 'the menu');
  assert.ok(!after.ui.some((u) => u.name === 'gameQuitPanel' && u.scaleX > 0), 'the quit question stays closed');

  // A level is an entry, its pause menu another, the rules over it a third.
  await tapUi(page, 'ContinueButton', false);
  await waitForReport(page, `(r) => r.scene === 1 && r.readyForInput`, 'level 1');
  await entries(page, 1, 'level 1');
  await tapUi(page, 'MenuButton', false, 'the level\'s menu button');
  await waitForReport(page, `(r) => ${isOpen('LevelMenu')}`, 'the pause menu');
  await tapUi(page, 'GameRulesButton', false, 'the rules button');
  await waitForReport(page, `(r) => ${isOpen('gameRulesPanel')}`, 'the rules');
  await entries(page, 3, 'the rules over the pause menu');
  await page.goBack();
  await waitForReport(page, `(r) => ${isClosed('gameRulesPanel')} && ${isOpen('LevelMenu')}`, 'the rules closed, the pause menu open');
  await entries(page, 2, 'the rules closed by Back');
  await page.goBack();
  await waitForReport(page, `(r) => ${isClosed('LevelMenu')} && r.scene === 1 && r.readyForInput`, 'the pause menu closed, level 1 playing');
  await entries(page, 1, 'the pause menu closed by Back');
  await page.goBack();
  await menuButton(page, 'New Game');
  await entries(page, 0, 'the main menu after Back from the level');

  // Nothing open at the main menu: Back leaves as from any page.
  await page.goBack();
  await page.waitForURL('**/__before.html');
  assert.deepEqual(errors, []);
  await context.close();
});

test('Quit goes back to the page before the site, and closes a window the site was opened in on its own', async () => {
  const { context, page, errors } = await open(shared.browser, landscape);
  await page.route(`${shared.address}__before.html`, (route) => route.fulfill({ contentType: 'text/html', body: '<p>before</p>' }));
  await page.goto(`${shared.address}__before.html`);
  const quit = async (game) => {
    await menuButton(game, 'New Game');
    await tapUi(game, 'QuitButton', false);
    await waitForReport(game, `(r) => ${isOpen('gameQuitPanel')}`, 'the quit question');
    await entries(game, 1, 'the quit question');
    await tapUi(game, 'QuitYesButton', false);
  };
  await page.goto(shared.address);
  await quit(page);
  await page.waitForURL('**/__before.html');

  // A window of the site's own, with no page before it: Quit closes it.
  const [own] = await Promise.all([context.waitForEvent('page'), page.evaluate((url) => { window.open(url); }, shared.address)]);
  own.on('pageerror', (e) => errors.push(e.message));
  await quit(own);
  await own.waitForEvent('close');
  assert.deepEqual(errors, []);
  await context.close();
});
