// The solver in the browser, in its Web Worker beside the game: "Hint" on level 3 (the first that offers
// one: levels 1 and 2 teach with their tutorials) marks the tap the desktop's hint marks, the editor proves
// every save (its shortest taps, or that no way is found), and a worker that cannot start leaves the hint
// saying it cannot help while the game plays on.
// Needs the site and the desktop program (BRACKEN_DESKTOP, else build/ci/app/bracken-marches).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { centre, desktopSave, landscape, menuButton, open, portrait, report, runDesktop, screenshot, tap, tapUi,
  useSite, waitForReport } from './harness.mjs';

const shared = useSite();

test('portrait touch: Hint on level 3 marks the desktop\'s tap, worked out in the solver\'s worker', async () => {
  const desktop = JSON.parse(runDesktop(['replay', '3', '--screen', '1280x720', '--screen-taps', 'hint', '--json'], 'the hint to compare with'));
  assert.ok(Array.isArray(desktop.hint), `the desktop marks a tap: ${JSON.stringify(desktop.hint)}`);
  const { context, page, errors } = await open(shared.browser, portrait);
  await openLevel3(page, true);
  await tapUi(page, 'HintButton', true, 'the hint button');
  const r = await waitForReport(page, `(r) => r.hint !== null || r.hintText !== null`, 'the hint\'s answer');
  assert.equal(r.hintText, null, `the hint says: ${r.hintText}`);
  assert.deepEqual(r.hint, desktop.hint);
  await screenshot(page, 'portrait-hint-level3.png');
  assert.deepEqual(errors, []);
  await context.close();
});

// Levels 1 and 2 cleared, as the desktop saves them: Continue opens level 3, at rest.
async function openLevel3(page, touch) {
  await page.goto(shared.address);
  await menuButton(page, 'New Game');
  await page.evaluate((bytes) => window.bracken.writeData('PlayerData', new Uint8Array(bytes)), Array.from(desktopSave(2)));
  await page.reload();
  const resume = await menuButton(page, 'Continue');
  await tap(page, centre(resume.rect), touch);
  await waitForReport(page, `(r) => r.scene === 3 && r.readyForInput && r.overlay === 0`, 'level 3 at rest');
}

test('a solver worker that cannot start leaves the hint saying it cannot help, and the game plays on', async () => {
  // Without the service worker, whose cache would serve the real script past the route.
  const { context, page } = await open(shared.browser, { ...landscape, serviceWorkers: 'block' });
  await page.route('**/solver-worker.js', (route) => route.fulfill({ contentType: 'text/javascript',
    body: 'throw new Error("this worker is broken");' }));
  await openLevel3(page, false);
  await tapUi(page, 'HintButton', false, 'the hint button');
  const r = await waitForReport(page, `(r) => r.hint !== null || r.hintText !== null`, 'the hint\'s answer');
  assert.equal(r.hint, null);
  assert.equal(r.hintText, 'No hint can be worked out here');
  assert.ok(r.log.some((l) => l.text.startsWith('The solver\'s worker stopped: ')), JSON.stringify(r.log));
  const next = r.waypoints.find((w) => w.at[0] === 0 && w.at[2] === 1);
  await tap(page, { x: next.screen[0], y: next.screen[1] }, false);
  await waitForReport(page, `(r) => r.taps === 1 && r.readyForInput`, 'a tap taken on the board');
  await context.close();
});

// Taps an editor control and waits until the editor has taken it: its tool, its edits or its picked square
// changed (a proof's save is waited for by its line).
async function edit(page, name) {
  const state = (r) => JSON.stringify([r.editor.tool, r.editor.revision, r.editor.picked]);
  const before = state(await report(page));
  await tapUi(page, name, false);
  if (name !== 'EditorSave') {
    await waitForReport(page, `(r) => JSON.stringify([r.editor.tool, r.editor.revision, r.editor.picked]) !== ${JSON.stringify(before)}`,
      `the editor taking ${name}`);
  }
}

test('landscape mouse: the editor proves each save in the worker: the shortest taps, then unsolvable', async () => {
  const { context, page, errors } = await open(shared.browser, landscape);
  await page.goto(shared.address);
  await menuButton(page, 'New Game');
  await tapUi(page, 'CreateButton', false, 'Create');
  await waitForReport(page, `(r) => r.editor && r.editor.open`, 'the editor');
  // The view starts with square (-2, -2) at its bottom-left: slot (2, 2) is square (0, 0). A row of three
  // and two up to the goal at (2, 2), the knight at (0, 0).
  for (const name of ['EditorCell 2,2', 'EditorCell 3,2', 'EditorCell 4,2', 'EditorCell 4,3', 'EditorCell 4,4',
    'EditorTool Goal', 'EditorCell 4,4', 'EditorTool Hero', 'EditorCell 2,2', 'EditorSave']) {
    await edit(page, name);
  }
  // The proof has ended and its line on the screen shows it (wrapped to the panel's width).
  const proven = (before) => `(r) => r.editor.proof !== '' && r.editor.proof !== ${JSON.stringify(before)} &&
    !r.editor.proving && r.ui.some((u) => u.name === 'EditorProof' && u.text.replace(/\\s+/g, ' ') === r.editor.proof)`;
  let r = await waitForReport(page, proven(''), 'the proof of the first save');
  assert.match(r.editor.proof, /^Shortest: 2 taps, \d+ positions searched$/);
  await screenshot(page, 'landscape-editor-proof.png');
  // The link up to the goal cut: no way is left.
  for (const name of ['EditorTool Link', 'EditorCell 4,3', 'EditorCell 4,4', 'EditorSave']) {
    await edit(page, name);
  }
  r = await waitForReport(page, proven(r.editor.proof), 'the proof of the second save');
  assert.equal(r.editor.proof, 'unsolvable within 60 taps');
  assert.deepEqual(errors, []);
  await context.close();
});
