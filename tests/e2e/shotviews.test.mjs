// End-to-end walk through the shot views in the real windows: the classify tab (note search, the
// time label, the descending video sort), the screenshot viewer window with its annotation editor
// (small drags, the automatic save, every kind stored in fractions, fifty undo steps, paging, a
// pending edit kept when the window is replaced, the main window's thumbnail after an edit) and
// the duplicates tab (the groups of a fixture folder, stopping an analysis, deleting after asking).
// Screenshots of the three views in English and Chinese go to tests/e2e/artifacts/.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { Key, Origin } from 'selenium-webdriver';
import { invoke, STATE_WAIT_MS, waitFor, withApp } from './harness.mjs';
import { addProject, addShot, addVideo, openCaseFolder, writeDuplicateFixture, writeFrames } from './shotFixtures.mjs';

// Shot name, video, time in seconds. In time order: park 5, lobby 10, park 20, lobby 30, lobby 59.999.
const SHOTS = [
  ['lobby@10.00.png', 'lobby', 10],
  ['lobby@30.00.png', 'lobby', 30],
  ['lobby@59.999.png', 'lobby', 59.999],
  ['park@5.00.png', 'park', 5],
  ['park@20.00.png', 'park', 20],
];
const NOTE_BODY = 'Red umbrella left by the gate';
// Fractions of the image: where each kind is drawn (a box from its corner to the opposite one, a
// line from start to end, a stroke through its points, a text at its anchor).
const DRAWN = {
  rect: [
    [0.06, 0.08],
    [0.3, 0.42],
  ],
  highlight: [
    [0.36, 0.08],
    [0.6, 0.2],
  ],
  mosaic: [
    [0.64, 0.1],
    [0.86, 0.4],
  ],
  arrow: [
    [0.1, 0.9],
    [0.32, 0.56],
  ],
  wave: [
    [0.38, 0.62],
    [0.7, 0.62],
  ],
  pen: [
    [0.74, 0.72],
    [0.79, 0.86],
    [0.84, 0.74],
    [0.9, 0.88],
  ],
  mask: [
    [0.4, 0.74],
    [0.56, 0.86],
  ],
  text: [[0.36, 0.3]],
};
const TEXT = 'Suspect at the gate';
// One pixel of the layer is about 0.001 of it; a pointer lands on whole pixels.
const NEAR = 0.004;

describe('shot views', () => {
  const session = withApp();
  let sandbox;
  let driver;
  let caseDir;
  let mainHandle;
  const shotIds = {};
  let dupes;

  const { all, $, present, waitShown, text, click, doubleClick, ok, screenshot } = session;
  const press = (...keys) =>
    driver
      .actions()
      .sendKeys(...keys)
      .perform();
  const pressWith = (modifier, key) => driver.actions().keyDown(modifier).sendKeys(key).keyUp(modifier).perform();
  const setSize = async (width, height) => {
    await driver.manage().window().setRect({ width, height });
    await waitFor(() => driver.executeScript((w) => window.innerWidth <= w, width), `a window ${width} wide`);
  };

  // --- the main window ---------------------------------------------------------------------

  // Reloads the main page with the remembered case, project and language, then opens a tab.
  const reloadMain = async ({ projectId, locale, tab }) => {
    await driver.switchTo().window(mainHandle);
    await driver.executeScript(
      (dir, project, lang) => {
        const settings = JSON.parse(localStorage.getItem('qorvex.settings') || '{}');
        localStorage.setItem(
          'qorvex.settings',
          JSON.stringify({ ...settings, caseRoot: dir.slice(0, dir.lastIndexOf('/')), locale: lang }),
        );
        localStorage.setItem('qorvex.current', JSON.stringify({ caseDir: dir, projectId: project }));
        localStorage.setItem('qorvex.agreement.v4-en', '1');
        localStorage.setItem('qorvex.setup.done.v1', '1');
        location.reload();
      },
      caseDir,
      projectId,
      locale,
    );
    await waitFor(
      async () =>
        (await driver.executeScript(() => document.readyState)) === 'complete' &&
        (await present('[data-testid=current-case]')),
      'the case library with the open case',
    );
    await click('[data-page=workspace]');
    await click(`[data-ws-tab=${tab}]`);
  };
  const cardIds = () =>
    driver.executeScript(() =>
      [...document.querySelectorAll('[data-testid=classify-grid] [data-shot-id]')].map((el) =>
        Number(el.dataset.shotId),
      ),
    );
  const gridReady = (count) => waitFor(async () => (await cardIds()).length === count, `${count} cards in the grid`);

  // Gives a window (by its title) the X input focus, as a click on it would.
  const focusWindow = (title) => {
    const [id] = execFileSync('xdotool', ['search', '--onlyvisible', '--name', `^${title}$`], { encoding: 'utf8' })
      .trim()
      .split('\n');
    execFileSync('xdotool', ['windowfocus', id]);
  };

  // --- the viewer window -------------------------------------------------------------------

  // The one viewer window besides the main window (other than a replaced one still closing).
  const viewerHandle = (replaced = null, limitMs = STATE_WAIT_MS) =>
    waitFor(
      async () => {
        const handles = (await driver.getAllWindowHandles()).filter((h) => h !== replaced);
        return handles.length === 2 ? handles.find((h) => h !== mainHandle) : null;
      },
      'the viewer window',
      limitMs,
    );
  // A double click on the card opens the viewer. On two busy cores the driver's two clicks can
  // come further apart than a double click may be (the card is then only selected): the double
  // click is made again, at most three times, until the viewer window comes.
  const openInViewer = async (name, replaced = null) => {
    const card = `[data-testid=classify-grid] [data-shot-id="${shotIds[name]}"]`;
    let handle = null;
    for (let attempt = 1; !handle; attempt += 1) {
      await doubleClick(card);
      handle = await viewerHandle(replaced, attempt < 3 ? 15000 : STATE_WAIT_MS).catch((e) => {
        if (attempt >= 3) throw e;
        return null;
      });
    }
    await driver.switchTo().window(handle);
    await viewerShows(name);
    return handle;
  };
  const viewerShows = (name) =>
    waitFor(
      () =>
        driver.executeScript((id) => {
          const view = document.querySelector('[data-testid=viewer-view]');
          const img = document.querySelector('[data-testid=viewer-image]');
          const tool = document.querySelector('[data-tool=rect]');
          return (
            view?.dataset.shotId === String(id) &&
            img?.naturalWidth > 0 &&
            !!document.querySelector('[data-testid=annotation-layer]') &&
            tool &&
            !tool.disabled
          );
        }, shotIds[name]),
      `the viewer showing ${name}`,
    ).catch(async (e) => {
      await screenshot('failed-viewer');
      throw e;
    });
  // The layer's box once the window and the stage have settled (the same box over two frames).
  const layerRect = () =>
    driver.executeAsyncScript((done) => {
      const box = () => {
        const r = document.querySelector('[data-testid=annotation-layer]').getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
      };
      let last = JSON.stringify(box());
      const check = () =>
        requestAnimationFrame(() =>
          requestAnimationFrame(() => {
            const now = JSON.stringify(box());
            if (now === last) done(JSON.parse(now));
            else {
              last = now;
              check();
            }
          }),
        );
      check();
    });
  // The viewport pixel of a fraction of the layer.
  const pixel = (r, [fx, fy]) => ({ x: Math.round(r.left + fx * r.width), y: Math.round(r.top + fy * r.height) });
  // Where the pointer really lands, as a fraction of the layer.
  const landed = (r, p) => [(p.x - r.left) / r.width, (p.y - r.top) / r.height];
  // Presses at the first pixel, moves through the others and releases at the last.
  const dragPixels = async (pixels) => {
    let chain = driver
      .actions({ async: true })
      .move({ ...pixels[0], origin: Origin.VIEWPORT })
      .press();
    for (const p of pixels.slice(1)) chain = chain.move({ ...p, origin: Origin.VIEWPORT, duration: 30 });
    await chain.release().perform();
  };
  const toolChosen = async (tool) => (await (await $(`[data-tool=${tool}]`)).getAttribute('aria-pressed')) === 'true';
  const chooseTool = async (tool) => {
    if (await toolChosen(tool)) return;
    await click(`[data-tool=${tool}]`);
    await waitFor(() => toolChosen(tool), `the ${tool} tool`);
  };
  const saved = () =>
    waitFor(
      async () => (await (await $('[data-testid=save-state]')).getAttribute('data-dirty')) === 'false',
      'the annotation saved',
    );
  const storedItems = async (name) => (await ok('shot_annotation_get', { shot_id: shotIds[name] })).items;

  before(async () => {
    ({ sandbox, driver } = session);
    mainHandle = await driver.getWindowHandle();
    await driver.manage().window().setRect({ width: 1280, height: 820 });
    await waitShown('.frame');

    const library = path.join(sandbox.home, 'Evidence-Library');
    caseDir = path.join(library, 'Harbour Road case');
    fs.mkdirSync(library, { recursive: true });
    const snapshot = await openCaseFolder(driver, caseDir);
    const caseId = snapshot.case.id;

    const scene = await addProject(driver, caseDir, caseId, 'p-scene', 'Scene');
    const files = {
      lobby: await addVideo(driver, scene.id, 'v-lobby', 'Lobby camera', 0),
      park: await addVideo(driver, scene.id, 'v-park', 'Car park', 1),
    };
    writeFrames(
      scene,
      SHOTS.map(([name]) => name),
    );
    for (const [name, video, time] of SHOTS)
      shotIds[name] = (await addShot(driver, caseDir, scene, files[video], name, time)).id;
    await ok('shot_note_upsert', { note: { shotId: shotIds['park@20.00.png'], body: NOTE_BODY, purpose: 'evidence' } });

    dupes = await addProject(driver, caseDir, caseId, 'p-dupes', 'Duplicates');
    dupes.fixture = writeDuplicateFixture(dupes.raw);
    // Many large pictures (links to one file), so that an analysis runs long enough to be stopped.
    const slow = await addProject(driver, caseDir, caseId, 'p-slow', 'Slow');
    const big = path.join(slow.workDir, 'big.png');
    execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'testsrc2=size=3840x2160', '-frames:v', '1', big]);
    for (let i = 0; i < 300; i += 1) fs.linkSync(big, path.join(slow.raw, `big-${i}@${i}.00.png`));
    await invoke(driver, 'case_close', {});

    await reloadMain({ projectId: 'p-scene', locale: 'en-US', tab: 'classify' });
    await gridReady(SHOTS.length);
  });

  test('classify: a note body finds its shot, 59.999 s reads 01:00.00, a descending video sort keeps the video order', async () => {
    const byName = (ids) => ids.map((id) => Object.keys(shotIds).find((n) => shotIds[n] === id));
    assert.deepEqual(byName(await cardIds()), [
      'lobby@10.00.png',
      'lobby@30.00.png',
      'lobby@59.999.png',
      'park@5.00.png',
      'park@20.00.png',
    ]);
    await click('[data-sort=video]');
    await waitFor(
      async () => (await (await $('[data-sort=video]')).getAttribute('data-dir')) === '-1',
      'the video sort descending',
    );
    assert.deepEqual(byName(await cardIds()), [
      'lobby@59.999.png',
      'lobby@30.00.png',
      'lobby@10.00.png',
      'park@20.00.png',
      'park@5.00.png',
    ]);
    await click('[data-sort=video]');

    await (await $('[data-testid=classify-search]')).sendKeys('UMBRELLA');
    await waitFor(async () => (await cardIds()).length === 1, 'one shot found');
    assert.deepEqual(byName(await cardIds()), ['park@20.00.png']);
    await (await $('[data-testid=classify-search]')).sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
    await gridReady(SHOTS.length);

    await click('[data-mode=list]');
    const time = `[data-testid=classify-list] [data-shot-id="${shotIds['lobby@59.999.png']}"] [data-testid=shot-time]`;
    await waitShown(time);
    assert.equal(await text(time), '01:00.00');
    await screenshot('classify-list-en');
    await click('[data-mode=grid]');
    await gridReady(SHOTS.length);
    await screenshot('classify-en');
  });

  test('viewer: a 1 % drag adds nothing; a larger one is saved 1.2 s after it ends', async () => {
    await openInViewer('lobby@10.00.png');
    await driver.manage().window().setRect({ width: 1280, height: 820 });
    await viewerShows('lobby@10.00.png');
    assert.deepEqual(await storedItems('lobby@10.00.png'), []);
    await chooseTool('rect');
    const r = await layerRect();
    const start = pixel(r, [0.2, 0.5]);
    await dragPixels([start, { x: start.x + Math.floor(r.width / 100), y: start.y + Math.floor(r.height / 100) }]);
    assert.equal(await (await $('[data-testid=save-state]')).getAttribute('data-dirty'), 'false');

    const end = { x: start.x + Math.ceil(r.width / 100) + 2, y: start.y + Math.ceil(r.height / 100) + 2 };
    await dragPixels([start, end]);
    const released = Date.now();
    assert.equal(await (await $('[data-testid=save-state]')).getAttribute('data-dirty'), 'true');
    await saved();
    const waited = Date.now() - released;
    assert.ok(waited >= 1100, `saved after ${waited} ms`);
    const [item] = await storedItems('lobby@10.00.png');
    assert.equal(item.kind, 'rect');
    assert.ok(item.w > 0.01 && item.h > 0.01, JSON.stringify(item));
  });

  test('viewer: each of the eight kinds drawn is stored with its fractions', async () => {
    await click('[data-action=clear]');
    await saved();
    assert.deepEqual(await storedItems('lobby@10.00.png'), []);
    const r = await layerRect();
    const expected = {};
    for (const [kind, points] of Object.entries(DRAWN)) {
      await chooseTool(kind);
      const pixels = points.map((p) => pixel(r, p));
      expected[kind] = pixels.map((p) => landed(r, p));
      if (kind === 'text') {
        await driver
          .actions()
          .move({ ...pixels[0], origin: Origin.VIEWPORT })
          .click()
          .perform();
        await waitShown('[data-testid=annotation-text]');
        await press(TEXT);
        await pressWith(Key.CONTROL, Key.ENTER);
        await waitFor(async () => !(await present('[data-testid=annotation-text]')), 'the text field to close');
      } else {
        // A few steps between the ends, so that a stroke has its points.
        const steps =
          kind === 'pen'
            ? pixels
            : [
                pixels[0],
                ...[0.33, 0.66].map((k) => ({
                  x: Math.round(pixels[0].x + k * (pixels[1].x - pixels[0].x)),
                  y: Math.round(pixels[0].y + k * (pixels[1].y - pixels[0].y)),
                })),
                pixels[1],
              ];
        await dragPixels(steps);
      }
    }
    // Choosing the current tool again leaves the drawing tools.
    await click('[data-tool=text]');
    await waitFor(async () => (await all('[data-tool][aria-pressed=true]')).length === 0, 'no tool');
    await saved();

    const items = await storedItems('lobby@10.00.png');
    assert.deepEqual(
      items.map((i) => i.kind),
      Object.keys(DRAWN),
    );
    const near = (actual, want, what) =>
      assert.ok(Math.abs(actual - want) <= NEAR, `${what}: ${actual} against ${want}`);
    for (const item of items) {
      const want = expected[item.kind];
      if (['rect', 'highlight', 'mosaic', 'mask'].includes(item.kind)) {
        near(item.x, Math.min(want[0][0], want[1][0]), `${item.kind} x`);
        near(item.y, Math.min(want[0][1], want[1][1]), `${item.kind} y`);
        near(item.w, Math.abs(want[1][0] - want[0][0]), `${item.kind} w`);
        near(item.h, Math.abs(want[1][1] - want[0][1]), `${item.kind} h`);
      } else if (item.kind === 'arrow' || item.kind === 'wave') {
        near(item.x1, want[0][0], `${item.kind} x1`);
        near(item.y1, want[0][1], `${item.kind} y1`);
        near(item.x2, want[1][0], `${item.kind} x2`);
        near(item.y2, want[1][1], `${item.kind} y2`);
      } else if (item.kind === 'pen') {
        assert.ok(item.points.length > 2, JSON.stringify(item.points));
        for (const p of want)
          assert.ok(
            item.points.some((q) => Math.abs(q.x - p[0]) <= NEAR && Math.abs(q.y - p[1]) <= NEAR),
            `pen point ${p}`,
          );
      } else {
        near(item.x, want[0][0], 'text x');
        near(item.y, want[0][1], 'text y');
        assert.equal(item.text, TEXT);
        assert.equal(item.size, 16);
        near(item.relSize, 16 / r.width, 'text relSize');
      }
    }
    const colour = Object.fromEntries(items.map((i) => [i.kind, i.color]));
    assert.equal(colour.mask, '#000000');
    assert.equal(colour.highlight, '#ffe066');
    assert.equal(colour.rect, '#ff3b30');
    assert.equal(items.find((i) => i.kind === 'wave').amp, 2);

    await screenshot('viewer-en');
    await click('[data-switch=info]');
    await waitShown('[data-testid=viewer-info]');
    await setSize(900, 600);
    await viewerShows('lobby@10.00.png');
    assert.deepEqual(
      await driver.executeScript(() => {
        const top = (css) => document.querySelector(css).getBoundingClientRect().top;
        return {
          sideways: document.documentElement.scrollWidth > window.innerWidth,
          toolsCut:
            document.querySelector('[data-action=clear]').getBoundingClientRect().bottom > top('[data-action=prev]'),
          barWrapped: top('[data-action=close]') !== top('[data-action=prev]'),
        };
      }),
      { sideways: false, toolsCut: false, barWrapped: false },
    );
    await screenshot('viewer-en-900x600');
    await click('[data-switch=info]');
    await setSize(1280, 820);
  });

  test('viewer: fifty-one changes leave fifty undo steps; Right on the last shot does nothing', async () => {
    // Right after a change saves first: the shot left behind keeps its new mark.
    await chooseTool('rect');
    const r = await layerRect();
    await dragPixels([pixel(r, [0.1, 0.1]), pixel(r, [0.2, 0.2])]);
    await press(Key.ARROW_RIGHT);
    await viewerShows('park@20.00.png');
    assert.equal((await storedItems('lobby@10.00.png')).length, Object.keys(DRAWN).length + 1);

    await chooseTool('rect');
    for (let i = 0; i < 51; i += 1) {
      const x = 0.05 + (i % 10) * 0.09;
      const y = 0.05 + Math.floor(i / 10) * 0.15;
      await dragPixels([pixel(r, [x, y]), pixel(r, [x + 0.04, y + 0.06])]);
    }
    for (let i = 0; i < 50; i += 1) await pressWith(Key.CONTROL, 'z');
    await waitFor(async () => !(await (await $('[data-action=undo]')).isEnabled()), 'the undo stack empty');
    await saved();
    const left = await storedItems('park@20.00.png');
    assert.equal(left.length, 1, 'the first change is the one undo could not reach');
    await click('[data-action=redo]');
    await click('[data-action=clear]');
    await saved();

    await press(Key.ARROW_RIGHT, Key.ARROW_RIGHT);
    await viewerShows('lobby@59.999.png');
    assert.equal(await text('[data-testid=viewer-position]'), '5 / 5');
    assert.equal(await (await $('[data-action=next]')).isEnabled(), false);
    // The zoom key behind Right shows that Right was handled.
    await press(Key.ARROW_RIGHT, '+');
    await waitFor(async () => (await text('[data-testid=viewer-zoom]')) === '125%', 'the zoom key handled');
    assert.equal(await text('[data-testid=viewer-position]'), '5 / 5');
    await viewerShows('lobby@59.999.png');
  });

  test('an edit still pending when the main window opens another shot is kept', async () => {
    await chooseTool('mask');
    const r = await layerRect();
    await dragPixels([pixel(r, [0.3, 0.3]), pixel(r, [0.5, 0.5])]);
    await driver.switchTo().window(mainHandle);
    const old = await viewerHandle();
    await openInViewer('park@5.00.png', old);
    const kept = await storedItems('lobby@59.999.png');
    assert.deepEqual(
      kept.map((i) => i.kind),
      ['mask'],
    );
    await driver.switchTo().window(mainHandle);
  });

  test('after a viewer edit the main window shows the marks once it has the focus again', async () => {
    await driver.switchTo().window(await viewerHandle());
    focusWindow('Screenshot viewer');
    await chooseTool('rect');
    const r = await layerRect();
    await dragPixels([pixel(r, [0.2, 0.2]), pixel(r, [0.4, 0.4])]);
    await saved();
    // A right click on the picture leaves the drawing tools (the driver's pointer is not used after it).
    await driver
      .actions()
      .move({ ...pixel(r, [0.5, 0.5]), origin: Origin.VIEWPORT })
      .contextClick()
      .perform();
    await waitFor(async () => (await all('[data-tool][aria-pressed=true]')).length === 0, 'no tool');

    await driver.switchTo().window(mainHandle);
    const badge = `[data-testid=classify-grid] [data-shot-id="${shotIds['park@5.00.png']}"] [data-testid=annotated-badge]`;
    assert.equal(await present(badge), false, 'no marks before the main window has the focus');
    focusWindow('Vellicor');
    await waitShown(badge);
    assert.equal(await text(badge), '1');
  });

  test('duplicates: the fixture folder gives the chain, the identical and the near pair; the sizes 4:1 stay apart', async () => {
    await reloadMain({ projectId: 'p-dupes', locale: 'en-US', tab: 'dedup' });
    await click('[data-action=analyze]');
    await waitFor(async () => (await all('[data-testid=dedup-group]')).length === 3, 'three groups');
    const groups = await driver.executeScript(() =>
      [...document.querySelectorAll('[data-testid=dedup-group]')].map((g) =>
        [...g.querySelectorAll('.dedup-card')].map((c) => c.dataset.name).sort(),
      ),
    );
    const f = dupes.fixture;
    // The largest group first, then the two pairs.
    assert.deepEqual(
      [groups[0], ...groups.slice(1).sort()],
      [
        [f.chainA.name, f.chainB.name, f.chainC.name],
        [f.near1.name, f.near2.name],
        [f.same1.name, f.same2.name],
      ],
    );
    assert.equal(await present(`.dedup-card[data-name="${f.small.name}"]`), false);
    await screenshot('dedup-en');

    // Keep one of the identical pair: the other goes, after asking.
    await click(`.dedup-card[data-name="${f.same2.name}"] [data-mark=keep]`);
    await click('[data-testid=dedup-group] [data-action=delete-unkept]');
    await waitShown('[role=dialog]');
    assert.ok(fs.existsSync(path.join(dupes.raw, f.same1.name)), 'nothing deleted before the answer');
    await click('[role=dialog] .dialog-buttons button:last-child');
    await waitFor(() => !fs.existsSync(path.join(dupes.raw, f.same1.name)), 'the unkept picture deleted');
    assert.ok(fs.existsSync(path.join(dupes.raw, f.same2.name)));
    // The group keeps its one picture left; the notice counts the deletion.
    await waitFor(async () => !(await present(`.dedup-card[data-name="${f.same1.name}"]`)), 'the deleted card gone');
    assert.equal(await present(`.dedup-card[data-name="${f.same2.name}"]`), true);
    await waitFor(
      async () => (await text('[data-testid=dedup-notice]')) === '1 picture deleted',
      'the notice counting the deletion',
    );
  });

  test('duplicates: Stop ends a running analysis with the cancelled text', async () => {
    await reloadMain({ projectId: 'p-slow', locale: 'en-US', tab: 'dedup' });
    await click('[data-action=analyze]');
    await waitFor(
      async () => /Analyzing… [1-9]\d* \/ 300/.test((await text('[data-testid=dedup-progress]')) ?? ''),
      'progress under way',
    );
    await click('[data-action=stop]');
    await waitFor(
      async () => (await text('[data-testid=dedup-notice]')) === 'Analysis cancelled',
      'the cancelled notice',
    );
    assert.equal(await present('[data-testid=dedup-progress]'), false);
  });

  test('the views in Chinese and at the minimum size', async () => {
    await reloadMain({ projectId: 'p-scene', locale: 'zh-CN', tab: 'classify' });
    await gridReady(SHOTS.length);
    await screenshot('classify-zh-CN');
    await setSize(900, 600);
    await screenshot('classify-zh-CN-900x600');
    await setSize(1280, 820);

    await driver.switchTo().window(await viewerHandle());
    await setSize(1280, 820);
    await driver.executeScript(() => location.reload());
    await viewerShows('park@5.00.png');
    // The shot with the eight kinds.
    await click('[data-action=next]');
    await viewerShows('lobby@10.00.png');
    await click('[data-switch=info]');
    await waitShown('[data-testid=viewer-info]');
    await screenshot('viewer-zh-CN');
    await setSize(900, 600);
    await screenshot('viewer-zh-CN-900x600');
    await driver.switchTo().window(mainHandle);

    await reloadMain({ projectId: 'p-dupes', locale: 'zh-CN', tab: 'dedup' });
    await click('[data-action=analyze]');
    await waitFor(async () => (await all('[data-testid=dedup-group]')).length === 2, 'two groups');
    await screenshot('dedup-zh-CN');
    await setSize(900, 600);
    assert.equal(
      await driver.executeScript(() => document.documentElement.scrollWidth <= window.innerWidth),
      true,
      'the duplicates tab scrolls sideways',
    );
    await screenshot('dedup-zh-CN-900x600');
    await setSize(1280, 820);
  });
});
