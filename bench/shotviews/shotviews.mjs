// Benchmark: the classify tab and the viewer window of the real application with a material that
// grows to 1,000, 5,000 and 20,000 generated shots (ten videos, a note on every shot, marks on
// every tenth; SHOTVIEWS_SHOTS=1000,5000 changes the sizes). Prints at each size
//  - the time from opening the classify tab to the first painted grid of cards,
//  - the time from a keystroke in the search field to the updated grid (each key of a word),
//  - the time from asking for the viewer window to its first drawn picture, opened as the page
//    opens it (the target's record handed along) and with the target's ids alone,
// then a table of the figures with their cost per shot, so that growth shows.
// Times are taken inside the page (performance.now, the viewer's own marks); every run starts
// from a fresh page load.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { invoke, makeSandbox, startApp, waitFor } from '../../tests/e2e/harness.mjs';
import { addProject, addVideo, openCaseFolder } from '../../tests/e2e/shotFixtures.mjs';

const SIZES = (process.env.SHOTVIEWS_SHOTS ?? '1000,5000,20000').split(',').map(Number);
const VIDEOS = 10;
const RUNS = Number(process.env.SHOTVIEWS_RUNS ?? 3);
const WORD = 'umbrella';

const sandbox = makeSandbox();
const library = path.join(sandbox.home, 'Evidence-Library');
const caseDir = path.join(library, 'Bench case');
fs.mkdirSync(library, { recursive: true });

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const fmt = (ms) => `${ms.toFixed(1)} ms`;
const step = (text) => console.error(`[shotviews] ${text}`);

const app = await startApp({ sandbox });
try {
  const { driver } = app;
  const main = await driver.getWindowHandle();
  await driver.manage().window().setRect({ width: 1280, height: 820 });
  await driver.manage().setTimeouts({ script: 30 * 60 * 1000 });
  await waitFor(async () => (await driver.findElements({ css: '.frame' })).length > 0, 'the frame');

  // The material: one picture and its thumbnail, linked under a name per shot.
  const snapshot = await openCaseFolder(driver, caseDir);
  const project = await addProject(driver, caseDir, snapshot.case.id, 'p-bench', 'Bench');
  const picture = path.join(project.workDir, 'frame.png');
  const thumb = path.join(project.workDir, 'thumb.jpg');
  execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'testsrc2=size=1920x1080', '-frames:v', '1', picture]);
  execFileSync('ffmpeg', ['-v', 'error', '-i', picture, '-vf', 'scale=480:-2', thumb]);
  const fileIds = [];
  for (let v = 0; v < VIDEOS; v += 1) fileIds.push(await addVideo(driver, project.id, `v${v}`, `Camera ${v + 1}`, v));
  // The stored shot records, in the order of storing.
  const stored = [];
  const storeShots = async (from, to) => {
    const shots = [];
    for (let i = from; i < to; i += 1) {
      const name = `cam${i % VIDEOS}@${(i * 1.37).toFixed(2)}.png`;
      fs.linkSync(picture, path.join(project.raw, name));
      fs.linkSync(thumb, path.join(project.thumbs, name));
      const rel = (p) => path.relative(caseDir, p);
      shots.push({
        id: 0,
        fileId: fileIds[i % VIDEOS],
        relPath: rel(path.join(project.raw, name)),
        thumbRelPath: rel(path.join(project.thumbs, name)),
        name,
        timeSecs: i * 1.37,
        createdMs: 0,
        updatedMs: 0,
        featured: i % 50 === 0 ? 1 : 0,
        focusPurpose: '',
        focusNote: '',
        videoName: '',
        videoId: '',
        logicalTime: 0,
      });
    }
    step(`storing shots ${from + 1}-${to}`);
    // Stored from the page, many calls at a time: shots, then a note per shot and marks on every tenth.
    const saved = await driver.executeAsyncScript(
      (list, word, first, done) => {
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
          await inBatches(saved, (s, i) =>
            call('shot_note_upsert', {
              note: {
                shotId: s.id,
                purpose: 'evidence',
                body: i % 25 === 0 ? `A red ${word} by the gate` : `Vehicle ${i} enters from the left`,
              },
            }),
          );
          const marks = [
            { kind: 'rect', x: 0.1, y: 0.1, w: 0.3, h: 0.3, color: '#ff3b30', size: 3 },
            { kind: 'arrow', x1: 0.6, y1: 0.8, x2: 0.8, y2: 0.5, color: '#ff3b30', size: 3 },
          ];
          await inBatches(
            saved.filter((_, i) => (first + i) % 10 === 0),
            (s) => call('shot_annotation_save', { shot_id: s.id, items: marks }),
          );
          return saved;
        })().then(done, (e) => done({ error: String(e) }));
      },
      shots,
      WORD,
      from,
    );
    if (!Array.isArray(saved)) throw new Error(saved.error);
    stored.push(...saved);
  };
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
        localStorage.setItem('qorvex.classify.view', 'grid');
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
    // The dashboard, so that no other tab's loading runs into the measurement; then a quiet page.
    await (await driver.findElement({ css: '[data-ws-tab=case]' })).click();
    await waitFor(
      async () => (await driver.findElements({ css: '[data-testid=dashboard]' })).length > 0,
      'the dashboard',
    );
    return quietFrames();
  };
  // Waits until five frames in a row come within 40 ms of each other; answers their mean interval.
  const quietFrames = () =>
    driver.executeAsyncScript((done) => {
      const gaps = [];
      let last = performance.now();
      const tick = (now) => {
        gaps.push(now - last);
        last = now;
        const tail = gaps.slice(-5);
        if (tail.length === 5 && tail.every((g) => g < 40)) done(tail.reduce((a, b) => a + b) / 5);
        else requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });

  const measure = async (SHOTS) => {
    await invoke(driver, 'case_close', {});
    step(`${SHOTS} shots: measuring the classify tab`);
    // Opening the tab: from the click to the frame after the first cards are in the page.
    const opening = [];
    const keys = [];
    const idle = [];
    for (let run = 0; run < RUNS; run += 1) {
      idle.push(await openWorkspace());
      step(`run ${run + 1}: opening the tab`);
      opening.push(
        await driver.executeAsyncScript((done) => {
          const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
          const started = performance.now();
          document.querySelector('[data-ws-tab=classify]').click();
          (async () => {
            while (!document.querySelector('[data-testid=classify-grid] [data-shot-id]')) await frame();
            await frame();
            return performance.now() - started;
          })().then(done);
        }),
      );
      // A keystroke: the search field's value grows by one letter (the first one leaves the shots
      // whose note has the word); timed until the frame that shows the new grid.
      keys.push(
        ...(await driver.executeAsyncScript(
          (word, total, done) => {
            const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
            const input = document.querySelector('[data-testid=classify-search]');
            const count = () => document.querySelector('[data-testid=classify-count]').innerText;
            const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
            (async () => {
              // Every shot listed (the count shows the total as the page formats numbers).
              const all = new Intl.NumberFormat('en-US').format(total);
              while (!count().endsWith(all) || !count().startsWith(all)) await frame();
              const times = [];
              for (let i = 1; i <= word.length; i += 1) {
                const started = performance.now();
                setValue.call(input, word.slice(0, i));
                input.dispatchEvent(new Event('input', { bubbles: true }));
                // The input event is rendered before the next task; the next frame callback runs once
                // that work is done, right before the frame that shows it is painted.
                await Promise.resolve();
                const rendered = performance.now() - started;
                await frame();
                times.push({ ms: performance.now() - started, rendered });
                await frame();
              }
              return { times, shown: count() };
            })().then((r) => done(r.times.map((t) => ({ ...t, shown: r.shown }))));
          },
          WORD,
          SHOTS,
        )),
      );
    }
    const shownAfter = keys.at(-1).shown;
    // The one command the grid waits for longest: the material's shot list.
    // Split into the reply's head arriving (the command run and its first bytes), its whole text
    // read and the text parsed; once as plain text and once deflated, as the page asks for it.
    const measureList = (deflate) =>
      driver.executeAsyncScript(
        (projectId, deflated, done) => {
          const started = performance.now();
          let head = 0;
          let body = 0;
          let wire = 0;
          fetch('/__bridge/invoke', {
            method: 'POST',
            body: JSON.stringify({ cmd: 'shots_list', args: { project_id: projectId } }),
            cache: 'no-store',
            headers: deflated ? { 'X-Bridge-Accept': 'deflate' } : {},
          })
            .then((r) => {
              head = performance.now() - started;
              if (r.headers.get('X-Bridge-Encoding') !== 'deflate') return r.text();
              return r.arrayBuffer().then((bytes) => {
                wire = bytes.byteLength;
                return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate'))).text();
              });
            })
            .then((text) => {
              body = performance.now() - started;
              JSON.parse(text);
              done({ total: performance.now() - started, head, body, bytes: text.length, wire: wire || text.length });
            });
        },
        project.id,
        deflate,
      );
    const list = await measureList(false);
    const deflatedList = await measureList(true);
    const listMs = list.total;

    step(`${SHOTS} shots: measuring the viewer`);
    // The viewer: from the request to its first drawn picture, each time a fresh window; opened
    // as the page opens it (the stored key holds the target's record too) and with the ids alone.
    const openViewer = async (target, handOver) => {
      await driver.switchTo().window(main);
      const asked = await driver.executeAsyncScript(
        (projectId, shot, handOver, done) => {
          const key = handOver ? { projectId, shotId: shot.id, shot } : { projectId, shotId: shot.id };
          localStorage.setItem('qorvex.viewer.target', JSON.stringify(key));
          const asked = Date.now();
          fetch('/__bridge/invoke', {
            method: 'POST',
            body: JSON.stringify({
              cmd: 'open_viewer_window',
              args: { project_id: projectId, shot_id: shot.id, title: 'Viewer' },
            }),
            cache: 'no-store',
          })
            .then((r) => r.text())
            .then(() => done(asked));
        },
        project.id,
        target,
        handOver,
      );
      const handle = await waitFor(async () => {
        const handles = await driver.getAllWindowHandles();
        return handles.length === 2 ? handles.find((h) => h !== main) : null;
      }, 'the viewer window');
      await driver.switchTo().window(handle);
      const drawn = await waitFor(
        () =>
          driver.executeScript(() => {
            const [mark] = performance.getEntriesByName('viewer:first-image');
            return mark ? { at: performance.timeOrigin + mark.startTime, sinceLoad: mark.startTime } : null;
          }),
        'the viewer picture',
      );
      // The whole list read too: the position shows.
      await waitFor(
        async () =>
          /\d+ \/ \d+/.test(await (await driver.findElement({ css: '[data-testid=viewer-position]' })).getText()),
        'the viewer position',
      );
      return { total: drawn.at - asked, sinceLoad: drawn.sinceLoad };
    };
    const viewer = [];
    const viewerIds = [];
    for (let run = 0; run < RUNS; run += 1) {
      viewer.push(await openViewer(stored[(run * 997) % SHOTS], true));
      viewerIds.push(await openViewer(stored[(run * 997 + 501) % SHOTS], false));
    }
    await driver.switchTo().window(main);

    console.log(`classify tab, ${SHOTS} shots in ${VIDEOS} videos (${RUNS} runs, fresh page each)`);
    console.log(
      `  open tab -> first painted grid: median ${fmt(median(opening))}, runs ${opening.map(fmt).join(', ')}`,
    );
    console.log(
      `    of which the shots_list command alone (${SHOTS} shots): ${fmt(listMs)} (reply head ${fmt(list.head)}, whole text ${fmt(list.body)}, ${(list.bytes / 1048576).toFixed(2)} M characters)`,
    );
    console.log(
      `    the same deflated, as the page asks for it: ${fmt(deflatedList.total)} (reply head ${fmt(deflatedList.head)}, whole text ${fmt(deflatedList.body)}, ${(deflatedList.wire / 1048576).toFixed(2)} MB carried)`,
    );
    const ms = keys.map((k) => k.ms);
    const rendered = keys.map((k) => k.rendered);
    console.log(
      `  filter keystroke -> updated grid: median ${fmt(median(ms))}, max ${fmt(Math.max(...ms))} over ${ms.length} keys (goal < 100 ms); "${WORD}" leaves ${shownAfter}`,
    );
    console.log(
      `    of which filtering and rendering: median ${fmt(median(rendered))}, max ${fmt(Math.max(...rendered))}; an idle frame of the page takes ${fmt(median(idle))}`,
    );
    // Each run's keys in the order typed, so that a slow key shows where it falls.
    const perRun = Array.from({ length: RUNS }, (_, r) =>
      ms
        .slice(r * WORD.length, (r + 1) * WORD.length)
        .map(Math.round)
        .join(' '),
    );
    console.log(`    each key in ms, run by run: ${perRun.join(' | ')}`);
    console.log(`viewer window, material of ${SHOTS} shots`);
    console.log(
      `  open request -> first drawn picture: median ${fmt(median(viewer.map((v) => v.total)))}, runs ${viewer.map((v) => fmt(v.total)).join(', ')} (goal < 500 ms)`,
    );
    console.log(`    of which page start -> picture: median ${fmt(median(viewer.map((v) => v.sinceLoad)))}`);
    console.log(
      `  with the target's ids alone: median ${fmt(median(viewerIds.map((v) => v.total)))}, runs ${viewerIds.map((v) => fmt(v.total)).join(', ')}`,
    );
    return {
      shots: SHOTS,
      open: median(opening),
      keyMedian: median(ms),
      keyMax: Math.max(...ms),
      viewer: median(viewer.map((v) => v.total)),
      viewerIds: median(viewerIds.map((v) => v.total)),
    };
  };

  const table = [];
  let have = 0;
  for (const size of SIZES) {
    await storeShots(have, size);
    have = size;
    table.push(await measure(size));
  }
  const us = (msValue, n) => `${((msValue * 1000) / n).toFixed(1)} µs`;
  console.log(
    `load average ${os
      .loadavg()
      .map((l) => l.toFixed(1))
      .join(' ')}`,
  );
  console.log(
    '  shots    open tab (per shot)        key median / max       viewer (per shot)        viewer, ids alone',
  );
  for (const r of table) {
    console.log(
      `  ${String(r.shots).padStart(6)}   ${fmt(r.open).padStart(10)} (${us(r.open, r.shots).padStart(9)})   ${fmt(r.keyMedian).padStart(9)} / ${fmt(r.keyMax).padStart(9)}   ${fmt(r.viewer).padStart(10)} (${us(r.viewer, r.shots).padStart(9)})   ${fmt(r.viewerIds).padStart(10)}`,
    );
  }
  console.log('  goals: open tab < 1000 ms at 20,000 shots, every key < 100 ms, viewer < 500 ms at any size');
} finally {
  await app.stop();
  fs.rmSync(sandbox.root, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
}
