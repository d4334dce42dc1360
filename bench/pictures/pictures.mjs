// Benchmark: the document workers' picture step in the real page. 1920 x 1080 PNG frames (125
// distinct noisy ones, used again in turn for the larger counts) are re-encoded to JPEG at quality
// 80 by the page's re-encode pool of four, in the rule export's way: each picture is named by its
// file while those named before it are re-encoded, the core making the JPEG from the file where it
// can, the workers re-encoding the bytes read through the media server where it does not. Each count
// runs kept at its size and bounded to a longest edge of 640 (PICTURES_BENCH_WIDTHS to change),
// alternating which goes first from count to count. For 125 to 1,000 pictures it prints pictures
// per second, the cost per picture, the web process's peak above its idle size beside the bytes of
// the prepared pictures, and each goal beside its figure: a resize costs at most 1.5x the same
// preparation without one, and the peak is at most 1.5x the prepared bytes.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { makeSandbox, pageRunner, startApp, waitFor } from '../../tests/e2e/harness.mjs';
import { mib, sampler, settledRss } from '../pageMemory.mjs';

const COUNTS = (process.env.PICTURES_BENCH_COUNTS ?? '125 250 500 1000').split(/\s+/).filter(Boolean).map(Number);
const DISTINCT = 125;
const WIDTHS = (process.env.PICTURES_BENCH_WIDTHS ?? '0 640').split(/\s+/).filter(Boolean).map(Number);
const CORE_JOBS = Number(process.env.PICTURES_BENCH_CORE_JOBS ?? 4);
const RESIZE_GOAL = 1.5;
const PEAK_GOAL = 1.5;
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
  const load = fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
  console.log(`pictures: 1920x1080 PNG sources (${mib(sourceBytes / DISTINCT)} each) to JPEG quality 80, four at a time`);
  console.log(`  load average before: ${load}`);
  console.log(`  goals: a resize at most ${RESIZE_GOAL}x the cost without one; the web peak at most ${PEAK_GOAL}x the prepared pictures`);
  console.log('  pictures  edge   time      pictures/s  ms a picture  prepared     web peak above idle (x prepared, goal)');
  let order = WIDTHS;
  for (const count of COUNTS) {
    const perPicture = new Map();
    for (const maxWidth of order) {
      const idle = await settledRss(sandbox);
      const memory = sampler(sandbox);
      const run = await inPage(
        driver,
        async ({ documents, readFile }, dir, n, distinct, bound, jobs) => {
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
            { format: 'jpeg', quality: 80, maxWidth: bound },
            { poolSize: 4, coreJobs: jobs, handOver: true, aheadBytes: 256 * 1024 * 1024 },
          );
          for (const p of kept) bytes += p.bytes.length;
          const ms = performance.now() - started;
          window.__benchPictures = kept;
          return { ms, bytes };
        },
        frames,
        count,
        DISTINCT,
        maxWidth,
        CORE_JOBS,
      );
      const peak = memory.stop().web;
      const held = (await settledRss(sandbox)) - idle;
      await inPage(driver, async () => {
        delete window.__benchPictures;
      });
      const rate = (count * 1000) / run.ms;
      const ratio = (peak - idle) / run.bytes;
      perPicture.set(maxWidth, run.ms / count);
      console.log(
        `  ${String(count).padStart(8)}  ${String(maxWidth || 'kept').padStart(4)}  ${(run.ms / 1000).toFixed(2).padStart(6)} s  ${rate.toFixed(1).padStart(10)}  ${(run.ms / count).toFixed(1).padStart(12)}  ${mib(run.bytes).padStart(11)}  ${mib(peak - idle)} (${ratio.toFixed(2)}x, goal <= ${PEAK_GOAL}x: ${ratio <= PEAK_GOAL ? 'met' : 'NOT met'}), held after ${mib(held)}`,
      );
    }
    const kept = perPicture.get(0);
    for (const [maxWidth, ms] of perPicture) {
      if (maxWidth === 0 || kept === undefined) continue;
      const cost = ms / kept;
      console.log(
        `  ${String(count).padStart(8)}  resize to ${maxWidth} costs ${cost.toFixed(2)}x the same pictures kept at their size (goal <= ${RESIZE_GOAL}x: ${cost <= RESIZE_GOAL ? 'met' : 'NOT met'})`,
      );
    }
    order = [...order].reverse();
  }
  console.log(`  load average after: ${fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
} finally {
  await app.stop();
  fs.rmSync(sandbox.root, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
}
