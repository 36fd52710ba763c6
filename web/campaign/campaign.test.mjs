// The whole campaign on a phone's screen by touch, in one visit to the site: every level of the site's
// own campaign list is played from its recorded solution by taps on the waypoints the player sees, each
// must be cleared, and the next comes as it does for a player. The rating question that comes on the way
// is answered "Rate", which opens the game's store page in a new tab.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { centre, menuButton, open, playSolution, portrait, screenshot, tap, tapUi, useSite, waitForReport } from '../tests/harness.mjs';

const shared = useSite();
const storePage = 'https://play.google.com/store/apps/details?id=';

// A phone's screen in CSS pixels at a pixel ratio of 1: the software renderer draws a ninth of the pixels
// of the suite's portrait page (whose pixel ratio of 3 it checks), and the fifty levels play three times as fast.
const phone = { ...portrait, deviceScaleFactor: 1 };

test('every campaign level, cleared by touch at 390x844', async () => {
  const { context, page, errors } = await open(shared.browser, phone);
  // The store is never reached from here: its page is answered in the browser.
  await context.route('https://play.google.com/**', (route) => route.fulfill({ contentType: 'text/html', body: '<p>the store</p>' }));
  await page.goto(shared.address);
  const start = await menuButton(page, 'New Game');
  // The levels as the site carries them, in the campaign's order.
  const levels = await page.evaluate(() => {
    const read = (path) => JSON.parse(new TextDecoder().decode(FS.readFile(path)));
    return read('/content/campaign.json').levels.map((file) => ({ file, solution: read('/content/' + file).solution }));
  });
  assert.ok(levels.length > 0 && levels.every((l) => Array.isArray(l.solution) && l.solution.length > 0),
    'every level of the site carries its solution');

  const storeTabs = [];
  const question = {
    button: 'RateButton',
    answer: async () => {
      const opened = context.waitForEvent('page');
      await tapUi(page, 'RateButton', true, 'the rating question\'s "Rate"');
      const tab = await opened;
      await tab.waitForLoadState('domcontentloaded');
      storeTabs.push(tab.url());
      await tab.close();
      await waitForReport(page, `(r) => !r.ui.some((u) => u.name === 'RateButton' && u.interactable)`, 'the rating question gone');
    },
  };

  await tap(page, centre(start.rect), true);
  // The player's fastest game speed, set on the first level's pause menu, holds for the visit.
  await waitForReport(page, `(r) => r.scene === 1 && r.readyForInput`, 'level 1');
  await tapUi(page, 'MenuButton', true, 'the level\'s menu button');
  const menu = await waitForReport(page, `(r) => r.ui.some((u) => u.name === 'LevelMenu' && u.scaleX === 1)`, 'the pause menu');
  const slider = menu.ui.find((u) => u.name === 'GameSpeedSlider').rect;
  await tap(page, { x: slider[0] + slider[2] - 1, y: slider[1] + slider[3] / 2 }, true);
  await waitForReport(page, `(r) => r.ui.some((u) => u.name === 'GameSpeedLabel' && u.text === 'Game speed: 3x')`, 'the game at its fastest');
  await tapUi(page, 'ResumeButton', true, 'Resume');
  await waitForReport(page, `(r) => !r.ui.some((u) => u.name === 'LevelMenu' && u.scaleX > 0)`, 'the pause menu closed');
  const timings = [];
  for (let i = 0; i < levels.length; i += 1) {
    const scene = i + 1;
    const began = Date.now();
    await waitForReport(page, `(r) => r.scene === ${scene} && r.waypoints.length > 0`, `level ${scene} (${levels[i].file})`);
    await playSolution(page, scene, levels[i].solution, true, question);
    const done = await waitForReport(page, `(r) => r.scene !== ${scene} || r.result !== 'playing'`, `level ${scene} over`);
    assert.ok(done.scene !== scene ? done.scene === (scene < levels.length ? scene + 1 : 0) : done.result === 'cleared',
      `level ${scene} (${levels[i].file}) ends cleared, not ${done.result} (scene ${done.scene})`);
    timings.push(Date.now() - began);
  }
  // After the last level the campaign's end shows over the main menu.
  await waitForReport(page, `(r) => r.scene === 0 && r.ui.some((u) => u.name === 'CampaignEndScreen')`,
    'the campaign\'s end over the main menu after the last level');
  await screenshot(page, 'portrait-campaign-end.png');
  console.log(`campaign by touch: ${levels.length} levels, ${(timings.reduce((a, b) => a + b, 0) / 1000).toFixed(0)} s, ` +
    `slowest level ${(Math.max(...timings) / 1000).toFixed(1)} s`);
  assert.equal(storeTabs.length, 1, 'the rating question came once on the way');
  assert.ok(storeTabs[0].startsWith(storePage), `the store page: ${storeTabs[0]}`);
  assert.deepEqual(errors, []);
  await context.close();
});
