// Benchmark: the document workers' picture step in the real page. 1920 x 1080 PNG frames (125
// distinct noisy ones, used again in turn for the larger counts) are re-encoded to JPEG at quality
// 80 by the page's re-encode pool of four, in the rule export's way: each picture is named by its
// file while those named before it are re-encoded, the core making the JPEG from the file where it
// makes the canvas's file byte for byte, the workers re-encoding the bytes read through the media
// server where it does not. For 125 to 1,000 pictures it
// prints pictures per second, the cost per picture, and the web process's peak above its idle size
// beside the bytes of the prepared pictures.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { makeSandbox, pageRunner, startApp, waitFor } from '../../tests/e2e/harness.mjs';
import { mib, sampler, settledRss } from '../pageMemory.mjs';

const COUNTS = (process.env.PICTURES_BENCH_COUNTS ?? '125 250 500 1000').split(/\s+/).filter(Boolean).map(Number);
const DISTINCT = 125;
const BEFORE = '7.5 pictures/s (133 ms a picture) with four workers; the web process held 3.5-4x the pictures';
const inPage = pageRunner(['documents']);

const sandbox = makeSandbox();
const frames = path.join(sandbox.home, 'frames');
fs.mkdirSync(frames, { recursive: true });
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
  String(DISTINCT),
  path.join(frames, 'f%d.png'),
]);
const sourceBytes = fs.readdirSync(frames).reduce((n, f) => n + fs.statSync(path.join(frames, f)).size, 0);

const app = await startApp({ sandbox });
try {
  const { driver } = app;
  await waitFor(async () => (await driver.findElements({ css: '.frame' })).length > 0, 'the frame');
  await driver.manage().setTimeouts({ script: 60 * 60 * 1000 });
  console.log(`pictures: 1920x1080 PNG sources (${mib(sourceBytes / DISTINCT)} each) to JPEG quality 80, four at a time`);
  console.log(`  before: ${BEFORE}`);
  console.log('  goal:   at least 30 pictures/s; the web peak at most 1.5x the prepared pictures');
  console.log('  pictures   time      pictures/s  ms a picture  prepared     web peak above idle (x prepared)');
  for (const count of COUNTS) {
    const idle = await settledRss(sandbox);
    const memory = sampler(sandbox);
    const run = await inPage(
      driver,
      async ({ documents, readFile }, dir, n, distinct) => {
        const started = performance.now();
        let bytes = 0;
        const read = async (i) => {
          const name = `f${i}.png`;
          const path = `${dir}/f${(i % distinct) + 1}.png`;
          const load = async () => ({ name, bytes: await readFile(path), width: 1920, height: 1080, mime: 'image/png' });
          return { name, path, width: 1920, height: 1080, load };
        };
        const kept = await documents.reencodeAsRead(
          n,
          read,
          { format: 'jpeg', quality: 80, maxWidth: 0 },
          { poolSize: 4, handOver: true, aheadBytes: 256 * 1024 * 1024 },
        );
        for (const p of kept) bytes += p.bytes.length;
        const ms = performance.now() - started;
        window.__benchPictures = kept;
        return { ms, bytes };
      },
      frames,
      count,
      DISTINCT,
    );
    const peak = memory.stop().web;
    const held = (await settledRss(sandbox)) - idle;
    await inPage(driver, async () => {
      delete window.__benchPictures;
    });
    const rate = (count * 1000) / run.ms;
    console.log(
      `  ${String(count).padStart(8)}   ${(run.ms / 1000).toFixed(2).padStart(6)} s  ${rate.toFixed(1).padStart(10)}  ${(run.ms / count).toFixed(1).padStart(12)}  ${mib(run.bytes).padStart(11)}  ${mib(peak - idle)} (${((peak - idle) / run.bytes).toFixed(2)}x), held after ${mib(held)}`,
    );
  }
} finally {
  await app.stop();
  fs.rmSync(sandbox.root, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
}
