// Benchmark: the toolbox's images-to-document and merge tools driven through the real page, as a
// user would: the folder and the documents are chosen in the (scripted) dialogs, the run is started
// with its button and ends when the document is saved. Prints the times, pictures per second and
// the peak resident memory of the page's web process (sampled from /proc).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { makeSandbox, setDialogAnswers, skipFirstRun, startApp, waitFor } from '../../tests/e2e/harness.mjs';
import { mib, sampler, webProcessRss } from '../pageMemory.mjs';

const PICTURES = Number(process.env.TOOLBOX_BENCH_PICTURES ?? 500);
const PAGES = Number(process.env.TOOLBOX_BENCH_PAGES ?? 1000);
const LONG_WAIT_MS = 60 * 60 * 1000;

const sandbox = makeSandbox();
const camera = path.join(sandbox.home, 'camera');
const docs = path.join(sandbox.home, 'docs');
const out = path.join(sandbox.home, 'out');
for (const d of [camera, docs, out]) fs.mkdirSync(d, { recursive: true });

// Camera-sized noisy pictures: one second of frames at a time keeps ffmpeg's memory small.
execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'testsrc2=size=4032x3024:rate=10', '-vf', 'noise=alls=20:allf=t',
  '-frames:v', String(PICTURES), '-q:v', '4', path.join(camera, 'IMG_%04d.jpg')]);
const cameraBytes = fs.readdirSync(camera).reduce((n, f) => n + fs.statSync(path.join(camera, f)).size, 0);

// Two documents of one picture table per page.
execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'testsrc2=size=320x240', '-frames:v', '1', path.join(docs, 'pic.png')]);
execFileSync('/usr/bin/python3', ['-c', `
import docx, sys
from docx.enum.text import WD_BREAK
from docx.shared import Cm
pages, picture = int(sys.argv[1]), sys.argv[2]
for name in sys.argv[3:]:
    d = docx.Document()
    for p in range(pages):
        cell = d.add_table(rows=1, cols=1).cell(0, 0)
        cell.paragraphs[0].add_run().add_picture(picture, width=Cm(6))
        cell.add_paragraph(f'{name} {p + 1}')
        if p + 1 < pages:
            d.add_paragraph().add_run().add_break(WD_BREAK.PAGE)
    d.save(name)
`, String(PAGES), path.join(docs, 'pic.png'), path.join(docs, 'first.docx'), path.join(docs, 'second.docx')]);

const app = await startApp({ sandbox });
try {
  const { driver } = app;
  const $ = (css) => driver.findElement({ css });
  const shown = async (css) => (await driver.findElements({ css })).length > 0;
  const until = (check, what) => waitFor(check, what);
  const click = async (css) => {
    await until(async () => (await $(css)).isEnabled(), css);
    await (await $(css)).click();
  };
  const openTool = async (key) => {
    await click('[data-page=toolbox]');
    if (await shown('[data-action=toolbox-home]')) await click('[data-action=toolbox-home]');
    await click(`[data-tool=${key}]`);
    await until(() => shown(`[data-screen=${key}]`), key);
  };
  const waitLong = async (check, what) => {
    const end = Date.now() + LONG_WAIT_MS;
    while (!(await check())) {
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  };
  await skipFirstRun(driver);

  // Images to document.
  await openTool('images');
  const baseline = webProcessRss(sandbox);
  const loading = sampler(sandbox);
  let started = Date.now();
  setDialogAnswers(sandbox, [camera]);
  await click('[data-action=pick-folder]');
  const lastCell = `[data-picture="${Math.min(6, PICTURES)}"] img`;
  await waitLong(async () => (await driver.findElements({ css: lastCell })).length > 0, "the folder");
  const loadMs = Date.now() - started;
  const loadPeak = loading.stop();
  await driver.executeScript(() => {
    const el = document.querySelector('[data-field=resolution]');
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, '50');
    el.dispatchEvent(new Event('input', { bubbles: true }));
  });
  const generating = sampler(sandbox);
  started = Date.now();
  await click('[data-action=run]');
  await waitLong(() => shown('[data-testid=images-dialog]'), 'the document');
  const generateMs = Date.now() - started;
  const genPeak = generating.stop();
  const target = path.join(out, 'camera.docx');
  setDialogAnswers(sandbox, [target]);
  started = Date.now();
  await click('[data-testid=images-dialog] [data-action=save]');
  await waitLong(() => shown('[data-testid=tool-result]'), 'the saved document');
  const saveMs = Date.now() - started;

  console.log(`toolbox images: ${PICTURES} pictures of 4032x3024 (${mib(cameraBytes)} of JPEG) at 3 x 2, quality 80, resolution 50 %`);
  console.log(`  folder load (sizes and thumbnails): ${(loadMs / 1000).toFixed(2)} s`);
  console.log(`  generate (re-encode in batches of at most 200 MiB, pack, stream): ${(generateMs / 1000).toFixed(2)} s, ${(PICTURES / (generateMs / 1000)).toFixed(1)} pictures/s`);
  console.log(`  save (docx_finish): ${(saveMs / 1000).toFixed(2)} s; document ${mib(fs.statSync(target).size)}`);
  console.log(`  web process: ${mib(baseline)} before, peak ${mib(loadPeak.web)} while loading, peak ${mib(genPeak.web)} while generating`);

  // Merge.
  await openTool('merge');
  setDialogAnswers(sandbox, [[path.join(docs, 'first.docx'), path.join(docs, 'second.docx')]]);
  await click('[data-action=pick]');
  await until(async () => (await driver.findElements({ css: '[data-testid=queue-row]' })).length === 2, 'the queue');
  const merged = path.join(out, 'merged.docx');
  started = Date.now();
  await click('[data-action=run]');
  await waitLong(() => shown('[data-testid=merge-dialog]'), 'the merge');
  const mergeMs = Date.now() - started;
  setDialogAnswers(sandbox, [merged]);
  await click('[data-testid=merge-dialog] [data-action=save]');
  await waitLong(() => shown('[data-testid=tool-result]'), 'the saved merge');
  const totalMs = Date.now() - started;
  console.log(`toolbox merge: two documents of ${PAGES} pages (${mib(fs.statSync(path.join(docs, 'first.docx')).size)} each)`);
  console.log(`  merge to the dialog: ${(mergeMs / 1000).toFixed(2)} s; end to end with the save: ${(totalMs / 1000).toFixed(2)} s; document ${mib(fs.statSync(merged).size)}`);
} finally {
  await app.stop();
  fs.rmSync(sandbox.root, { recursive: true, force: true });
}
