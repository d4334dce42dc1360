// Benchmark: the visual book editor of the document output tab in the real application, on a
// material of 1,000 shots (BOOK_EDITOR_SHOTS) in ten videos and ten categories, every sixth shot
// featured (a page each) and an evidence note on every fourth, which makes a book of about 300
// pages. Prints
//  - opening the tab -> the first page painted (a fresh page load each run),
//  - an inspector change -> the book laid out again and the visible pages painted: the grid's
//    columns one up or down, and the book's margin between 40 and 56 points; median and worst.
// Times are taken inside the page (performance.now): from the input to the frame after the
// editor's next layout is in the page.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { invoke, makeSandbox, ok, startApp, waitFor } from '../../tests/e2e/harness.mjs';
import { addProject, addVideo, openCaseFolder } from '../../tests/e2e/shotFixtures.mjs';

const SHOTS = Number(process.env.BOOK_EDITOR_SHOTS ?? 1000);
const RUNS = Number(process.env.BOOK_EDITOR_RUNS ?? 3);
const CHANGES = 12;
const VIDEOS = 10;

const sandbox = makeSandbox();
const caseDir = path.join(sandbox.home, 'Evidence-Library', 'Editor bench');
fs.mkdirSync(caseDir, { recursive: true });
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const fmt = (ms) => `${ms.toFixed(1)} ms`;
const step = (text) => console.error(`[book-editor] ${text}`);

const app = await startApp({ sandbox });
try {
  const { driver } = app;
  await driver.manage().window().setRect({ width: 1280, height: 820 });
  await driver.manage().setTimeouts({ script: 30 * 60 * 1000 });
  await waitFor(async () => (await driver.findElements({ css: '.frame' })).length > 0, 'the frame');

  const snapshot = await openCaseFolder(driver, caseDir);
  const project = await addProject(driver, caseDir, snapshot.case.id, 'p-bench', 'Bench');
  const picture = path.join(project.workDir, 'frame.png');
  const thumb = path.join(project.workDir, 'thumb.jpg');
  execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'testsrc2=size=1280x720', '-frames:v', '1', picture]);
  execFileSync('ffmpeg', ['-v', 'error', '-i', picture, '-vf', 'scale=480:-2', thumb]);
  const fileIds = [];
  for (let v = 0; v < VIDEOS; v += 1) fileIds.push(await addVideo(driver, project.id, `v${v}`, `Camera ${v + 1}`, v));
  const rel = (p) => path.relative(caseDir, p);
  const shots = [];
  for (let i = 0; i < SHOTS; i += 1) {
    const name = `cam${i % VIDEOS}@${(i * 1.37).toFixed(2)}.png`;
    fs.linkSync(picture, path.join(project.raw, name));
    fs.linkSync(thumb, path.join(project.thumbs, name));
    shots.push({
      id: 0,
      fileId: fileIds[i % VIDEOS],
      relPath: rel(path.join(project.raw, name)),
      thumbRelPath: rel(path.join(project.thumbs, name)),
      name,
      timeSecs: i * 1.37,
      createdMs: 0,
      updatedMs: 0,
      featured: 0,
      focusPurpose: '',
      focusNote: '',
      videoName: '',
      videoId: '',
      logicalTime: 0,
    });
  }
  step(`storing ${SHOTS} shots, notes and categories`);
  const stored = await driver.executeAsyncScript(
    (list, videos, done) => {
      const call = (cmd, args) =>
        fetch('/__bridge/invoke', { method: 'POST', body: JSON.stringify({ cmd, args }), cache: 'no-store' })
          .then((r) => r.text())
          .then((text) => {
            const r = JSON.parse(text);
            if (!r.ok) throw new Error(`${cmd}: ${JSON.stringify(r)}`);
            return r.value;
          });
      const inBatches = async (items, fn) => {
        const out = [];
        for (let i = 0; i < items.length; i += 64) out.push(...(await Promise.all(items.slice(i, i + 64).map(fn))));
        return out;
      };
      (async () => {
        const saved = await inBatches(list, (shot) => call('shot_upsert', { shot }));
        await inBatches(
          saved.filter((_, i) => i % 6 === 0),
          (s) => call('shot_set_featured', { shot_id: s.id, featured: true }),
        );
        await inBatches(
          saved.filter((_, i) => i % 4 === 0),
          (s, i) =>
            call('shot_note_upsert', { note: { shotId: s.id, purpose: 'evidence', body: `Vehicle ${i} enters` } }),
        );
        for (let v = 0; v < videos; v += 1) {
          const tag = await call('tag_create', { name: `Camera ${v + 1}` });
          await call('shot_tags_apply', {
            shot_ids: saved.filter((_, i) => i % videos === v).map((s) => s.id),
            add_tag_ids: [tag.id],
            remove_tag_ids: [],
          });
        }
        return saved.length;
      })().then(done, (e) => done({ error: String(e) }));
    },
    shots,
    VIDEOS,
  );
  if (typeof stored !== 'number') throw new Error(stored.error);
  await ok(driver, 'case_close', {});

  const openWorkspace = async () => {
    await driver.executeScript(
      (dir, projectId) => {
        localStorage.setItem(
          'qorvex.settings',
          JSON.stringify({ caseRoot: dir.slice(0, dir.lastIndexOf('/')), locale: 'en-US' }),
        );
        localStorage.setItem('qorvex.current', JSON.stringify({ caseDir: dir, projectId }));
        localStorage.setItem('qorvex.agreement.v4-en', '1');
        localStorage.setItem('qorvex.setup.done.v1', '1');
        location.reload();
      },
      caseDir,
      project.id,
    );
    await waitFor(
      async () => (await driver.findElements({ css: '[data-testid=current-case]' })).length > 0,
      'the open case',
    );
    await (await driver.findElement({ css: '[data-page=workspace]' })).click();
    await waitFor(async () => (await driver.findElements({ css: '[data-ws-tab=case]' })).length > 0, 'the workspace');
    await (await driver.findElement({ css: '[data-ws-tab=case]' })).click();
    await waitFor(
      async () => (await driver.findElements({ css: '[data-testid=dashboard]' })).length > 0,
      'the dashboard',
    );
  };

  // Opening the tab: from the click to the frame after the first page is drawn.
  const opening = [];
  for (let run = 0; run < RUNS; run += 1) {
    await openWorkspace();
    step(`run ${run + 1}: opening the tab`);
    opening.push(
      await driver.executeAsyncScript((done) => {
        const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
        const started = performance.now();
        document.querySelector('[data-ws-tab=doc]').click();
        (async () => {
          while (!document.querySelector('[data-testid=doc-pages] .doc-page-html [data-block-id]')) await frame();
          await frame();
          return performance.now() - started;
        })().then(done);
      }),
    );
  }
  const pages = await driver.executeScript(() => document.querySelector('[data-testid=doc-output]').dataset.pages);

  // An inspector change: the input, then frames until the editor's next layout is in the page, and
  // the frame after it (the visible pages painted).
  const timeChange = (change) =>
    driver.executeAsyncScript((kind, done) => {
      const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
      const seq = () => Number(document.querySelector('[data-testid=doc-output]').dataset.layoutSeq);
      const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
      (async () => {
        await frame();
        const before = seq();
        const started = performance.now();
        if (kind.startsWith('cols')) {
          document.querySelector(`[data-testid=insp-block-grid-cols-${kind === 'cols+' ? 'up' : 'down'}]`).click();
        } else {
          // The margin field takes its text on Enter.
          const input = document.querySelector('input[data-testid=insp-margin]');
          setValue.call(input, kind === 'margin40' ? '40' : '56');
          input.dispatchEvent(new Event('input', { bubbles: true }));
          input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
        }
        await frame();
        const firstFrame = performance.now() - started;
        while (seq() === before) await frame();
        const { layoutMs, layoutAt } = document.querySelector('[data-testid=doc-output]').dataset;
        await frame();
        return {
          ms: performance.now() - started,
          layout: Number(layoutMs),
          layoutEnd: Number(layoutAt) - started,
          firstFrame,
        };
      })().then(done);
    }, change);
  const present = async (css) => (await driver.findElements({ css })).length > 0;
  if (!(await present('[data-testid=doc-inspector] [data-testid=insp-tab-block]'))) {
    console.log('the inspector is not in this build: the change figures are left out');
  }
  const grid = await driver.findElement({ css: '[data-testid=doc-outline-block][data-kind=grid]' });
  await grid.click();
  await waitFor(() => present('[data-testid=insp-block-grid-cols-up]'), 'the grid inspector');
  const cols = [];
  const margins = [];
  if (await present('[data-testid=insp-block-grid-cols-up]')) {
    step('changing the grid columns');
    for (let i = 0; i < CHANGES; i += 1) cols.push(await timeChange(i % 2 === 0 ? 'cols+' : 'cols-'));
  }
  // A click on the outline's own space opens the global inspector.
  await driver.executeScript(() => document.querySelector('[data-testid=doc-outline]').click());
  await waitFor(() => present('input[data-testid=insp-margin]'), 'the global inspector');
  if (await present('input[data-testid=insp-margin]')) {
    step('changing the margin');
    for (let i = 0; i < CHANGES; i += 1) margins.push(await timeChange(i % 2 === 0 ? 'margin40' : 'margin56'));
  }

  console.log(`book editor, ${SHOTS} shots, a book of ${pages} pages`);
  console.log(`  open tab -> first page painted: median ${fmt(median(opening))}, runs ${opening.map(fmt).join(', ')}`);
  for (const [what, runs] of [
    ['grid columns', cols],
    ['margin', margins],
  ]) {
    if (runs.length === 0) continue;
    const times = runs.map((r) => r.ms);
    console.log(
      `  inspector change (${what}) -> pages laid out and painted: median ${fmt(median(times))}, worst ${fmt(Math.max(...times))} over ${times.length} changes (goal < 150 ms median)`,
    );
    console.log(
      `    the frame after the input at ${fmt(median(runs.map((r) => r.firstFrame)))}, the paginator ends at ${fmt(median(runs.map((r) => r.layoutEnd)))} after running ${fmt(median(runs.map((r) => r.layout)))} (medians)`,
    );
  }
  await invoke(driver, 'case_close', {});
} finally {
  await app.stop();
  fs.rmSync(sandbox.root, { recursive: true, force: true });
}
