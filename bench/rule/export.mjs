// Benchmark: the rule export of a material's shots (1920 x 1080 PNG frames) to DOCX and to PDF,
// clicked in the real page. For each size (100 and 300 shots by default) a case of its own is
// opened in the document output tab; each generation is timed from the click until the file is
// listed, and the peak memory of the page's web process is sampled meanwhile. The pictures are
// re-encoded while they are read, a bounded number ahead, so the peak should not follow the count.
// The goal, 300 shots in under 10 s (on four cores: run it under `taskset -c 0-3`), is printed
// beside the 300-shot figures; the load average before and after.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { availableParallelism as cpus } from 'node:os';
import path from 'node:path';
import { makeSandbox, ok, pageQueries, skipFirstRun, startApp, waitFor } from '../../tests/e2e/harness.mjs';
import { addProject, addShot, addVideo } from '../../tests/e2e/shotFixtures.mjs';
import { mib, sampler, settledRss } from '../pageMemory.mjs';

const SIZES = (process.env.RULE_EXPORT_SHOTS ?? '100 300').split(/\s+/).filter(Boolean).map(Number);
const GOAL_SHOTS = 300;
const GOAL_MS = 10_000;
const loadAverage = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
const sandbox = makeSandbox();
const library = path.join(sandbox.home, 'Evidence-Library');

/** A case with one material of `count` shots of one made-up video; answers its folder and output folder. */
async function makeCase(driver, count) {
  const caseDir = path.join(library, `Rule ${count}`);
  fs.mkdirSync(caseDir, { recursive: true });
  const snapshot = await ok(driver, 'case_open', { path: caseDir });
  const project = await addProject(driver, caseDir, snapshot.case.id, 'p1', `Rule ${count}`);
  const out = path.join(project.workDir, 'output');
  fs.mkdirSync(out, { recursive: true });
  const fileId = await addVideo(driver, project.id, 'v1', 'clip', 0, ['/evidence/clip.mp4']);
  const frames = path.join(sandbox.root, `frames-${count}`);
  fs.mkdirSync(frames);
  execFileSync('ffmpeg', [
    '-v',
    'error',
    '-f',
    'lavfi',
    '-i',
    'testsrc2=size=1920x1080:rate=5',
    '-vf',
    'noise=alls=6:allf=t',
    '-frames:v',
    String(count),
    path.join(frames, 'f%d.png'),
  ]);
  for (let i = 1; i <= count; i += 1) {
    const name = `clip@${(i / 5).toFixed(2)}.png`;
    fs.renameSync(path.join(frames, `f${i}.png`), path.join(project.raw, name));
    await addShot(driver, caseDir, project, fileId, name, i / 5, false);
  }
  await ok(driver, 'case_close', {});
  return { caseDir, out };
}

/** Waits up to 30 minutes for `check` to answer a truthy value. */
async function waitLong(check) {
  for (const end = Date.now() + 30 * 60_000; Date.now() < end; await new Promise((r) => setTimeout(r, 100))) {
    const value = await check();
    if (value) return value;
  }
  throw new Error('the export did not end within 30 minutes');
}

const app = await startApp({ sandbox });
try {
  const { driver } = app;
  const { click, openTab, present, waitShown } = pageQueries(() => driver);
  await driver.manage().window().setRect({ width: 1280, height: 820 });
  await skipFirstRun(driver);
  const cases = [];
  for (const count of SIZES) cases.push({ count, ...(await makeCase(driver, count)) });
  await driver.navigate().refresh();

  const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
  const goal = (count, ms) =>
    count === GOAL_SHOTS ? ` (goal under ${s(GOAL_MS)}: ${ms < GOAL_MS ? 'met' : 'NOT met'})` : '';
  console.log(`rule_export: load average before ${loadAverage()}, ${cpus()} processors usable`);
  for (const { count, caseDir, out } of cases) {
    // The sidebar may be folded away in the workspace: its entry is clicked in the page, once the
    // page after the reload has drawn it.
    await waitFor(() => present('[data-page=cases]'), 'the sidebar after the reload');
    await driver.executeScript(() => document.querySelector('[data-page=cases]').click());
    await click(`[data-testid=case-card][data-dir="${caseDir}"] [data-action=open]`);
    await openTab('doc');
    await waitFor(
      async () => (await present('[data-testid=rule-export]')) || (await present('[data-testid=doc-mode-rule]')),
      'the tab',
    );
    if (!(await present('[data-testid=rule-export]'))) await click('[data-testid=doc-mode-rule]');
    await waitShown(`[data-testid=rule-export][data-loading="0"][data-shots="${count}"]`);
    await click('[data-testid=rule-layout-evidenceList][data-state=checked]');
    const idle = await settledRss(sandbox);
    const lines = [];
    for (const kind of ['docx', 'pdf']) {
      const before = new Set(fs.readdirSync(out));
      // The phases' starts, as the progress overlay shows them, timed in the page.
      await driver.executeScript(() => {
        const phases = [{ phase: 'click', at: performance.now() }];
        window.__benchPhases = phases;
        window.__benchObserver?.disconnect();
        window.__benchObserver = new MutationObserver(() => {
          const phase = document.querySelector('[data-testid=rule-progress]')?.getAttribute('data-phase') ?? 'end';
          if (phases.at(-1).phase !== phase) phases.push({ phase, at: performance.now() });
        });
        window.__benchObserver.observe(document.body, { subtree: true, childList: true, attributes: true });
      });
      const memory = sampler(sandbox);
      const started = Date.now();
      await click(`[data-testid=rule-gen-${kind}]`);
      const name = await waitLong(() => fs.readdirSync(out).find((f) => !before.has(f) && f.endsWith(`.${kind}`)));
      await waitLong(async () => (await driver.findElements({ css: '[data-testid=rule-progress]' })).length === 0);
      const ms = Date.now() - started;
      const peak = memory.stop().web;
      const size = fs.statSync(path.join(out, name)).size;
      const phases = await driver.executeScript(() => (window.__benchObserver.disconnect(), window.__benchPhases));
      const split = phases
        .slice(1)
        .map((p, i) => `${phases[i].phase} ${s(p.at - phases[i].at)}`)
        .join(', ');
      lines.push(
        `  ${kind.toUpperCase()}: ${s(ms)}${goal(count, ms)}, ${((count * 1000) / ms).toFixed(1)} pictures/s, ${mib(size)}; web process peak ${mib(peak)}\n      (${split})`,
      );
    }
    console.log(`rule_export: ${count} shots of 1920x1080 (web process ${mib(idle)} before)`);
    for (const l of lines) console.log(l);
  }
  console.log(`rule_export: load average after ${loadAverage()}`);
} finally {
  await app.stop();
  fs.rmSync(sandbox.root, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
}
