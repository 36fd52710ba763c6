// The level editor's files in the browser: Upload through the page's file picker and Download as the
// browser's download, by touch on a phone and by the mouse in landscape. An uploaded campaign level opens
// in the editor with its title, is kept in IndexedDB (a reload finds it on the My levels page), and its
// download is byte for byte what the desktop's export-level writes for it; a broken file is named with
// the error the desktop's check gives for it, and kept nowhere. Needs the desktop program
// (BRACKEN_DESKTOP, else build/ci/app/bracken-marches).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { landscape, menuButton, open, playSolution, portrait, root, screenshot, tapUi, useSite, waitForReport } from './harness.mjs';

const desktop = resolve(process.env.BRACKEN_DESKTOP || join(root, 'build', 'ci', 'app', 'bracken-marches'));
const guardName = '02-the-guard.json';
const guardFile = join(root, 'content', 'levels', guardName);
const shared = useSite();

// What the desktop program makes of a file: `check`'s first error, or `export-level`'s output.
function desktopRun(args) {
  assert.ok(existsSync(desktop), `the desktop program is needed: ${desktop}`);
  return spawnSync(desktop, args, { encoding: 'utf8' });
}
function exported(file) {
  const dir = mkdtempSync(join(tmpdir(), 'bracken-export-'));
  try {
    const run = desktopRun(['export-level', file, join(dir, 'out.json')]);
    assert.equal(run.status, 0, run.stderr);
    return readFileSync(join(dir, 'out.json'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
function checkError(file, name) {
  const run = desktopRun(['check', file]);
  assert.notEqual(run.status, 0, 'check refuses the file');
  const line = run.stderr.split('\n').find((l) => l.startsWith(file + ': '));
  assert.ok(line, `check names the file: ${run.stderr}`);
  return name + line.slice(file.length);
}

const text = (r, name) => (r.ui.find((u) => u.name === name) || {}).text || '';
const uiText = (name) => `((r.ui.find((u) => u.name === ${JSON.stringify(name)}) || {}).text || '')`;

// Taps Upload and chooses `files` in the picker that opens.
async function upload(page, files, touch) {
  const chooser = page.waitForEvent('filechooser');
  await tapUi(page, 'EditorUpload', touch, 'the editor\'s Upload');
  await (await chooser).setFiles(files);
}

async function openEditor(page, touch) {
  await menuButton(page, 'New Game');
  await tapUi(page, 'CreateButton', touch, 'Create');
  await waitForReport(page, `(r) => r.ui.some((u) => u.name === 'EditorUpload' && u.interactable)`, 'the editor with Upload');
}

// A campaign level with its hero put on a tile the level does not have.
function brokenLevel(dir) {
  const level = JSON.parse(readFileSync(guardFile, 'utf8'));
  level.heroes[0].at = 'nowhere';
  const file = join(dir, 'broken.json');
  writeFileSync(file, JSON.stringify(level, null, 2));
  return file;
}

test('by touch on a phone: a level uploaded, shown, kept through a reload and downloaded as export-level writes it', async () => {
  const { context, page, errors } = await open(shared.browser, portrait);
  const dir = mkdtempSync(join(tmpdir(), 'bracken-upload-'));
  try {
    await page.goto(shared.address);
    await openEditor(page, true);
    await screenshot(page, 'editor-portrait.png');

    const broken = brokenLevel(dir);
    const wanted = checkError(broken, 'broken.json');
    await upload(page, broken, true);
    const refused = await waitForReport(page, `(r) => ${uiText('EditorTool')}.startsWith('broken.json: ')`, 'the broken file named');
    assert.equal(text(refused, 'EditorTool').replace(/\n/g, ' '), wanted);
    await screenshot(page, 'editor-upload-error-portrait.png');

    await upload(page, guardFile, true);
    const opened = await waitForReport(page, `(r) => ${uiText('EditorTitle')}.startsWith('The Guard')`, 'the uploaded level in the editor');
    assert.equal(text(opened, 'EditorTitle'), `The Guard  (${guardName})`);
    assert.equal(text(opened, 'EditorTool'), 'Tool: Tile', 'nothing wrong is told');
    await screenshot(page, 'editor-uploaded-portrait.png');

    const download = page.waitForEvent('download');
    await tapUi(page, 'EditorDownload', true, 'the editor\'s Download');
    const got = await download;
    assert.equal(got.suggestedFilename(), guardName);
    assert.deepEqual(readFileSync(await got.path()), exported(guardFile));

    // Kept in IndexedDB: after a reload the My levels page lists it, and the broken file is nowhere.
    await waitForReport(page, `(r) => r.storageSynced`, 'the levels folder kept in IndexedDB');
    await page.reload();
    await menuButton(page, 'New Game');
    await tapUi(page, 'LevelSelectButton', true, 'the level selection');
    await tapUi(page, 'MyLevelsButton', true, 'My levels');
    const mine = await waitForReport(page, `(r) => ${uiText('MyLevel 1')} !== ''`, 'My levels listing the upload');
    assert.equal(text(mine, 'MyLevel 1'), 'The Guard');
    assert.ok(!mine.ui.some((u) => u.name === 'MyLevel 2'), 'one file kept');
    await screenshot(page, 'my-levels-portrait.png');
    assert.deepEqual(errors, []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

test('by the mouse in landscape: a file that is no level is named so, and a level made here downloads under its name', async () => {
  const { context, page, errors } = await open(shared.browser, landscape);
  try {
    await page.goto(shared.address);
    await openEditor(page, false);
    await screenshot(page, 'editor-landscape.png');
    await upload(page, { name: 'notes.json', mimeType: 'application/json', buffer: Buffer.from('{"title": "Half') }, false);
    const refused = await waitForReport(page, `(r) => ${uiText('EditorTool')}.startsWith('notes.json: ')`, 'the cut file named');
    assert.match(text(refused, 'EditorTool'), /^notes\.json: not valid JSON at line 1/);
    await screenshot(page, 'editor-upload-error-landscape.png');

    // A tile placed and downloaded: saved first, as the editor writes every level.
    await tapUi(page, 'EditorCell 2,2', false, 'a square of the grid');
    await waitForReport(page, `(r) => r.editor.level.waypoints.length === 1`, 'a tile placed');
    const download = page.waitForEvent('download');
    await tapUi(page, 'EditorDownload', false, 'the editor\'s Download');
    const got = await download;
    assert.equal(got.suggestedFilename(), 'level-1.json');
    const bytes = readFileSync(await got.path());
    assert.deepEqual(JSON.parse(bytes).waypoints.map((w) => w.at), [[0, 0, 0]]);
    assert.deepEqual(Buffer.from(await page.evaluate(() => Array.from(window.bracken.readData('levels/level-1.json')))), bytes);
    assert.equal(await page.evaluate(() => window.bracken.readData('levels/notes.json')), null);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('by touch on a phone: a small level built, proven, played to its goal and downloaded', async () => {
  const { context, page, errors } = await open(shared.browser, portrait);
  try {
    await page.goto(shared.address);
    await openEditor(page, true);
    // An L of three tiles from (0, 0), the goal at its end and the hero at its start; the view's
    // bottom-left square is (-2, -2).
    for (const name of ['EditorCell 2,2', 'EditorCell 3,2', 'EditorCell 3,3', 'EditorTool Goal', 'EditorCell 3,3',
      'EditorTool Hero', 'EditorCell 2,2']) {
      await tapUi(page, name, true);
    }
    const built = await waitForReport(page, `(r) => r.editor.level.heroes.length === 1`, 'the hero placed');
    assert.equal(built.editor.level.waypoints.length, 3);
    await tapUi(page, 'EditorSave', true, 'Save');
    const proven = await waitForReport(page, `(r) => !r.editor.proving && r.editor.proof !== ''`, 'the proof of the save');
    assert.match(proven.editor.proof, /^Shortest: 2 taps, /);
    await screenshot(page, 'editor-built-portrait.png');

    await tapUi(page, 'EditorPlay', true, 'Play');
    const playing = await waitForReport(page, `(r) => r.scene !== 0 && r.readyForInput`, 'the level played');
    await screenshot(page, 'editor-play-portrait.png');
    await playSolution(page, playing.scene, [[1, 0, 0], [1, 0, 1]], true);
    const back = await waitForReport(page, `(r) => r.scene === 0 && r.editor && r.editor.open`, 'the editor back after the clear');
    assert.equal(back.editor.level.waypoints.length, 3, 'the same level');

    const download = page.waitForEvent('download');
    await tapUi(page, 'EditorDownload', true, 'the editor\'s Download');
    const got = await download;
    assert.equal(got.suggestedFilename(), 'level-1.json');
    const level = JSON.parse(readFileSync(await got.path(), 'utf8'));
    assert.deepEqual(level.waypoints.map((w) => w.at), [[0, 0, 0], [1, 0, 0], [1, 0, 1]]);
    assert.equal(level.heroes.length, 1);
    assert.deepEqual(level.solution, [[1, 0, 0], [1, 0, 1]], 'the proof\'s solution');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
