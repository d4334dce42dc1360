// Benchmark: 500 pictures of 1920 x 1080 into a picture-table DOCX through the real page and the
// media server. The page reads the pictures through the media server in batches, re-encodes them
// in its pool of image workers, and streams the document from the DOCX worker into a temporary
// file of the core, which is then moved to its name. Prints the times, pictures per second and
// the resident memory of the page's web process (sampled from /proc), before, with the pictures
// prepared, and at its peak while the document is packed and written.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { makeSandbox, startApp, waitFor } from '../../tests/e2e/harness.mjs';
import { mib, networkProcessRss, sampler, settledRss, webProcessRss } from '../pageMemory.mjs';

const PICTURES = Number(process.env.DOCX_BENCH_PICTURES ?? 500);

const sandbox = makeSandbox();
const fixtures = path.join(sandbox.home, 'pictures');
fs.mkdirSync(fixtures, { recursive: true });
execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'testsrc2=size=1920x1080:rate=25', '-vf', 'noise=alls=12:allf=t',
  '-frames:v', String(PICTURES), '-q:v', '3', path.join(fixtures, 'frame-%04d.jpg')]);
const names = fs.readdirSync(fixtures).sort();
const inputBytes = names.reduce((n, f) => n + fs.statSync(path.join(fixtures, f)).size, 0);

const app = await startApp({ sandbox });
try {
  const { driver } = app;
  await waitFor(async () => (await driver.findElements({ css: '.frame' })).length > 0, 'the frame');
  await driver.manage().setTimeouts({ script: 30 * 60 * 1000 });
  // The function's text goes in as the driver's script (the page's content security policy
  // refuses eval and new Function inside it).
  const page = (fn, ...args) =>
    driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
      (${fn.toString()})(...arguments[0]).then((value) => done({ value }), (e) => done({ error: e.name + ': ' + e.message }));`,
    args).then((a) => {
      if (a.error) throw new Error(a.error);
      return a.value;
    });

  const baseline = webProcessRss(sandbox);
  const preparing = sampler(sandbox);
  const prepared = await page(async (dir, files) => {
    const documents = await import('app://localhost/assets/documents.js');
    const base = JSON.parse(await fetch('/__bridge/invoke', { method: 'POST', body: JSON.stringify({ cmd: 'media_server_base', args: {} }), cache: 'no-store' }).then((r) => r.text())).value;
    const started = performance.now();
    const pictures = [];
    for (let i = 0; i < files.length; i += 50) {
      const batch = await Promise.all(files.slice(i, i + 50).map(async (name) => {
        const res = await fetch(`${base}/stream?path=${encodeURIComponent(`${dir}/${name}`)}`);
        return { name, bytes: new Uint8Array(await res.arrayBuffer()), width: 1920, height: 1080, mime: 'image/jpeg' };
      }));
      pictures.push(...(await documents.reencodePictures(batch, { format: 'jpeg', quality: 80, maxWidth: 0 })));
    }
    window.__benchPictures = pictures;
    return { ms: performance.now() - started, workers: documents.defaultPoolSize(), bytes: pictures.reduce((n, p) => n + p.bytes.length, 0) };
  }, fixtures, names);
  const preparedPeak = preparing.stop();
  const withPictures = await settledRss(sandbox);
  const netWithPictures = networkProcessRss(sandbox);

  const target = path.join(sandbox.home, 'out', 'bench.docx');
  const packing = sampler(sandbox);
  const packed = await page(async (outPath) => {
    const documents = await import('app://localhost/assets/documents.js');
    const pictures = window.__benchPictures;
    delete window.__benchPictures;
    const started = performance.now();
    let chunks = 0;
    await documents.writePictureDocx(pictures, { cols: 2, rows: 3, marginPt: 36, showPageNo: true, showFileName: true }, outPath, {
      onWritten: () => (chunks += 1),
    });
    return { ms: performance.now() - started, chunks };
  }, target);
  const packPeak = packing.stop();
  const after = await settledRss(sandbox);
  const docBytes = fs.statSync(target).size;

  const totalS = (prepared.ms + packed.ms) / 1000;
  console.log(`docx_stream: ${PICTURES} pictures of 1920x1080 (${mib(inputBytes)} of JPEG) into a 2 x 3 picture-table DOCX`);
  console.log(`  read + re-encode (${prepared.workers} image workers): ${(prepared.ms / 1000).toFixed(2)} s, ${(PICTURES / (prepared.ms / 1000)).toFixed(1)} pictures/s`);
  console.log(`  pack + stream + finish: ${(packed.ms / 1000).toFixed(2)} s, ${(PICTURES / (packed.ms / 1000)).toFixed(1)} pictures/s, document ${mib(docBytes)} in ${packed.chunks} chunks`);
  console.log(`  total: ${totalS.toFixed(2)} s, ${(PICTURES / totalS).toFixed(1)} pictures/s`);
  console.log(`  web process RSS: before ${mib(baseline)}, peak while preparing ${mib(preparedPeak.web)}, with the pictures held ${mib(withPictures)}, peak while packing ${mib(packPeak.web)}, after ${mib(after)}`);
  console.log(`  network process RSS: with the pictures held ${mib(netWithPictures)}, peak while packing ${mib(packPeak.net)}`);
  // The pipeline itself holds at most about one chunk (the worker's gathering buffer, one write
  // in flight); what packing adds beyond that is freed buffers the engine has not collected yet.
  const added = Math.max(0, packPeak.web - withPictures);
  console.log(`  packing raised the web process by ${mib(added)} over the prepared pictures (${mib(prepared.bytes)}), for a document of ${mib(docBytes)}`);
} finally {
  await app.stop();
  fs.rmSync(sandbox.root, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
}
