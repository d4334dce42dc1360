// Benchmark: capture and opening in the player tab on 1080p H.264 clips. A capture is timed from
// the Enter key's event in the page to the shot_upsert reply (the commit's tRes in its SHOT_COMMIT
// report); the first capture of the run is the first after the application started (cold workers
// and caches). The ffmpeg path is taken by making the web view refuse to draw the video. Opening is
// timed from the playlist click to the first presented frame. PLAYER_BENCH_FFMPEG=0 leaves out the
// ffmpeg path (slow on a busy machine); the load average is printed before and after, the capture
// goals beside their figures, and the processor time a capture costs each process.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { makeSandbox, sandboxProcesses, startApp, waitFor } from '../../tests/e2e/harness.mjs';
import { Key, openPlayerCase } from '../../tests/e2e/shotFixtures.mjs';

const CAPTURES = Number(process.env.PLAYER_BENCH_CAPTURES ?? 20);
const OPENS = 6;
const FFMPEG = process.env.PLAYER_BENCH_FFMPEG !== '0';
const load = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
console.log(`load average: ${load()}`);

const sandbox = makeSandbox();
// The clips are made once per user and kept in the temporary folder: making them took minutes on
// two busy cores, before the run measured anything. A clip is written under a temporary name and
// renamed, so a run never sees half a clip.
const media = path.join(os.tmpdir(), `vellicor-bench-clips-${process.getuid?.() ?? 0}`);
fs.mkdirSync(media, { recursive: true });
const clips = ['a', 'b'].map((n) => path.join(media, `clip-${n}.mp4`));
for (const [i, clip] of clips.entries()) {
  if (fs.existsSync(clip)) continue;
  const partial = `${clip}.${process.pid}.mp4`;
  execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', `testsrc2=size=1920x1080:rate=30:duration=${40 + i}`, '-vf', 'noise=alls=12:allf=t',
    '-c:v', 'libx264', '-preset', 'veryfast', '-pix_fmt', 'yuv420p', '-g', '60', partial]);
  fs.renameSync(partial, clip);
}

// The processor time (user and system, clock ticks of 10 ms) of each of the sandbox's processes by
// name (the application, the web process, the network process), to tell where a capture spends it.
const cpuTimes = () => {
  const times = new Map();
  for (const pid of sandboxProcesses(sandbox)) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      times.set(name, (times.get(name) ?? 0) + (Number(fields[11]) + Number(fields[12])) * 10);
    } catch {
      // ended meanwhile
    }
  }
  return times;
};
const cpuSpent = new Map();
const addCpu = (before, after) => {
  for (const [name, ms] of after) cpuSpent.set(name, (cpuSpent.get(name) ?? 0) + ms - (before.get(name) ?? 0));
};
const cpuPerCapture = (n) =>
  [...cpuSpent]
    .filter(([, ms]) => ms > 0)
    .map(([name, ms]) => `${name} ${(ms / n).toFixed(0)} ms`)
    .join(', ');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length / 2;
  return sorted.length % 2 ? sorted[Math.floor(mid)] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const stats = (values) =>
  `median ${median(values).toFixed(0)} ms, worst ${Math.max(...values).toFixed(0)} ms (n=${values.length})`;
// A capture goal beside its figure: under `ms` on a quiet machine, and within 1.5 times that on two
// cores shared with a build (taskset -c 0,1 with a build loop on the same cores).
const goal = (value, ms) =>
  `(goal: under ${ms} ms on a quiet machine: ${value < ms ? 'met' : 'not met'}; ` +
  `under ${ms * 1.5} ms on two busy cores: ${value < ms * 1.5 ? 'met' : 'not met'})`;

const app = await startApp({ sandbox });
try {
  const { driver } = app;
  await driver.manage().window().setRect({ width: 1280, height: 820 });
  await waitFor(async () => (await driver.findElements({ css: '.frame' })).length > 0, 'the frame');
  const caseDir = path.join(sandbox.home, 'Evidence-Library', 'Bench case');
  fs.mkdirSync(caseDir, { recursive: true });
  await openPlayerCase(driver, caseDir, clips.map((f, i) => ({ id: `v${i + 1}`, name: `Clip ${i + 1}`, files: [f] })));
  const diagLog = path.join(sandbox.appData, 'diagnostics.log');
  const reports = (code) => (fs.existsSync(diagLog) ? fs.readFileSync(diagLog, 'utf8') : '').split('\n').filter((l) => l.includes(` ${code} `));
  const commits = () => reports('SHOT_COMMIT');
  const parsed = (line) => JSON.parse(line.slice(line.indexOf('{')));
  // The median of each step mark over the captures since `from` (capture and commit reports); a
  // mark no capture reported (the PNG's size is known only where the page holds it) is left out.
  const steps = (from) => {
    const marks = (code, keys) => {
      const rows = reports(code).slice(from).map(parsed);
      return keys
        .filter((k) => rows.some((r) => k in r))
        .map((k) => `${k} ${median(rows.map((r) => r[k] ?? 0))}`)
        .join(', ');
    };
    return `capture marks: ${marks('SHOT_TIMING', ['rate', 'settled', 'draw', 'pixels', 'target', 'thumb', 'written', 'saved', 'pngKB'])}; commit marks: ${marks('SHOT_COMMIT', ['fileid', 'db', 'end', 'ipc'])}`;
  };
  // The marks of the first capture after start, where the warming up shows.
  const firstSteps = () => {
    const pick = (code, keys) => keys.map((k) => `${k} ${parsed(reports(code)[0])[k] ?? 0}`).join(', ');
    return `first capture's marks: ${pick('SHOT_TIMING', ['paused', 'rate', 'settled', 'draw', 'pixels', 'target', 'written', 'saved'])}; commit marks: ${pick('SHOT_COMMIT', ['fileid', 'db', 'end', 'ipc'])}`;
  };

  const settle = (t) =>
    driver.executeAsyncScript((time, done) => {
      const v = document.querySelector('[data-testid=player-video]');
      // Only the end of this seek counts: a seek of the player's own still running when this one
      // starts (the start position of a newly opened file) ends first, and its end let a capture
      // begin while the frame asked for was still being decoded.
      const go = () => {
        const seeked = () => {
          if (v.seeking || Math.abs(v.currentTime - time) > 0.001) return;
          v.removeEventListener('seeked', seeked);
          requestAnimationFrame(() => requestAnimationFrame(() => done()));
        };
        v.addEventListener('seeked', seeked);
        v.currentTime = time;
      };
      if (v.readyState >= 1) go();
      else v.addEventListener('loadedmetadata', go, { once: true });
    }, t);

  const captureRun = async (label, offset) => {
    const times = [];
    for (let i = 0; i < CAPTURES; i += 1) {
      await settle(offset + i * 0.5 + 0.017);
      await driver.executeScript(() => {
        window.__keyAt = 0;
        window.addEventListener('keydown', (e) => e.key === 'Enter' && (window.__keyAt = performance.timeOrigin + e.timeStamp), { once: true, capture: true });
      });
      const before = commits().length;
      const cpuBefore = cpuTimes();
      await driver.actions().sendKeys(Key.ENTER).perform();
      const line = await waitFor(() => commits()[before], `the SHOT_COMMIT of ${label} capture ${i + 1}`);
      if (label === 'canvas') addCpu(cpuBefore, cpuTimes());
      const keyAt = await driver.executeScript(() => window.__keyAt);
      times.push(parsed(line).tRes - keyAt);
    }
    return times;
  };

  await waitFor(() => driver.executeScript(() => (document.querySelector('[data-testid=player-video]')?.readyState ?? 0) >= 2), 'the first clip');
  const canvas = await captureRun('canvas', 1);
  const canvasSteps = steps(0);
  const canvasFirst = firstSteps();
  await driver.executeScript(() => {
    const draw = CanvasRenderingContext2D.prototype.drawImage;
    CanvasRenderingContext2D.prototype.drawImage = function refuseVideo(source, ...rest) {
      if (source instanceof HTMLVideoElement) throw new DOMException('refused', 'SecurityError');
      return draw.call(this, source, ...rest);
    };
  });
  const ffmpeg = FFMPEG ? await captureRun('ffmpeg', 1.25) : [];
  const ffmpegSteps = FFMPEG ? steps(CAPTURES) : '';

  const opens = [];
  for (let i = 0; i < OPENS; i += 1) {
    const ms = await driver.executeAsyncScript((index, done) => {
      const started = performance.now();
      let finished = false;
      const end = () => {
        if (finished) return;
        finished = true;
        done(performance.now() - started);
      };
      document.querySelectorAll('[data-testid=player-list-video]')[index].click();
      const wait = () => {
        const v = document.querySelector('[data-testid=player-video]');
        const view = document.querySelector('[data-testid=player-view]');
        if (v && view.dataset.current.endsWith(index ? 'clip-b.mp4' : 'clip-a.mp4') && v.src) {
          v.requestVideoFrameCallback(end);
          if (v.readyState >= 2) end();
          else v.addEventListener('loadeddata', end, { once: true });
        } else setTimeout(wait, 5);
      };
      wait();
    }, (i + 1) % 2);
    opens.push(ms);
  }

  // The three figures with their goals on a quiet machine beside them.
  console.log(`first frame after opening a 1080p clip: ${stats(opens)} (goal on a quiet machine: under 1000 ms)`);
  const rest = canvas.slice(1);
  console.log(`first capture after the application starts -> stored shot: ${canvas[0].toFixed(0)} ms ${goal(canvas[0], 500)}`);
  console.log(`  ${canvasFirst}`);
  console.log(`capture median, canvas path: ${stats(rest)} ${goal(median(rest), 300)}`);
  console.log(`capture key -> shot_upsert reply, canvas path (1080p H.264): ${stats(canvas)}`);
  console.log(`  ${canvasSteps}`);
  console.log(`  processor time per capture, canvas path: ${cpuPerCapture(CAPTURES)}`);
  if (FFMPEG) {
    console.log(`capture key -> shot_upsert reply, ffmpeg path (1080p H.264): ${stats(ffmpeg)}`);
    console.log(`  ${ffmpegSteps}`);
  }
  console.log(`load average: ${load()}`);
} catch (e) {
  console.error('player_capture failed:', e);
  process.exitCode = 1;
} finally {
  await app.stop();
  fs.rmSync(sandbox.root, { recursive: true, force: true });
}
