// End-to-end: a shot is the frame shown. 1080p frame-index videos with long key-frame intervals (a
// seek decodes hundreds of frames, so the web view's decoder is slow to settle) at 25, 29.97 and
// 60 fps and a sequence of a 29.97 and a 25 fps file. Captures are taken without waiting for the
// picture: right after random seeks, after bursts of arrow keys, on pausing playback, while playing
// in continuous mode, and after frame steps across the sequence's seam. Every stored PNG must show
// the frame round(timeSecs × fps), and the time in the shot's name must name the same frame; after
// each step the frame line's number must be the frame painted. Screenshots of the frame line go to
// tests/e2e/artifacts/.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { STATE_WAIT_MS, waitFor, withApp } from './harness.mjs';
import { INDEX_BITS, Key, frameIndexOf, makeFrameIndexVideo, openPlayerCase } from './shotFixtures.mjs';

const NTSC = 30000 / 1001;
// Opening a file shows its first frame once the web view has decoded from the key frame before it:
// for these 1080p files with long key-frame intervals that takes far longer than a page's state on
// two busy cores.
const OPEN_WAIT_MS = 90000;

// A seeded pseudo-random sequence, so that a failure can be run again as it was.
function randomFrom(seed) {
  let s = seed >>> 0;
  return () => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

describe('capture of the frame shown', () => {
  const session = withApp();
  let driver;
  let caseDir;
  let project;
  const files = {};
  const rates = new Map();
  let taken = 0;
  const random = randomFrom(31);

  const { ok, click, waitGone, screenshot: shot } = session;
  const press = (...keys) =>
    driver
      .actions()
      .sendKeys(...keys)
      .perform();
  const shiftPresses = (key, n) => {
    let a = driver.actions().keyDown(Key.SHIFT);
    for (let i = 0; i < n; i += 1) a = a.sendKeys(key);
    return a.keyUp(Key.SHIFT).perform();
  };

  // The element's state, the frame line's number and the frame the element's picture shows (drawn
  // on a canvas and read from its bars).
  const view = () =>
    driver.executeScript((bits) => {
      const v = document.querySelector('[data-testid=player-video]');
      const line = document.querySelector('[data-testid=player-frame-line]');
      if (!v || !line) return null;
      let painted = null;
      if (v.readyState >= 2) {
        const c = (window.__probe ??= document.createElement('canvas'));
        c.width = bits * 16;
        c.height = 9;
        const ctx = c.getContext('2d', { willReadFrequently: true });
        ctx.drawImage(v, 0, 0, c.width, c.height);
        const row = ctx.getImageData(0, 4, c.width, 1).data;
        painted = 0;
        for (let b = 0; b < bits; b += 1) if (row[(b * 16 + 8) * 4] > 127) painted |= 1 << b;
      }
      return {
        current: document.querySelector('[data-testid=player-view]').dataset.current,
        time: v.currentTime,
        seeking: v.seeking,
        paused: v.paused,
        ended: v.ended,
        ready: v.readyState,
        frame: Number(line.dataset.frame),
        painted,
      };
    }, INDEX_BITS);

  const shots = () => ok('shots_list', { project_id: project.id });

  const noticeTexts = () =>
    driver.executeScript(() => [...document.querySelectorAll('[data-testid=notice]')].map((n) => n.innerText.trim()));

  // Waits for the shot stored since `since` (a frame taken before is stored again under its name);
  // answers its row.
  const nextShot = async (since, what) => {
    let rows;
    try {
      rows = await waitFor(async () => {
        const fresh = (await shots()).filter((r) => r.updatedMs >= since);
        return fresh.length > 0 ? fresh : null;
      }, `the shot ${what}`);
    } catch (e) {
      throw new Error(`${e.message}; notices: ${(await noticeTexts()).join(' | ')}`);
    }
    assert.equal(rows.length, 1, `one shot ${what}`);
    taken += 1;
    return rows[0];
  };

  // The stored picture, the shot's time and the time in its name all name the same frame.
  const assertShot = (row, what) => {
    const stem = row.name.slice(0, row.name.lastIndexOf('@'));
    const fps = rates.get(stem);
    const stored = frameIndexOf(path.join(caseDir, row.relPath));
    const named = Number(row.name.slice(stem.length + 1, -'.png'.length));
    const facts = `${what}: ${row.name} (timeSecs ${row.timeSecs}) holds frame ${stored}`;
    assert.equal(stored, Math.round(row.timeSecs * fps), facts);
    assert.equal(Math.round(named * fps), stored, facts);
    return stored;
  };

  // Presses Enter at once, checks the shot it takes and answers its row.
  const captureRowNow = async (what) => {
    const since = Date.now();
    await press(Key.ENTER);
    const row = await nextShot(since, what);
    assertShot(row, what);
    return row;
  };
  // The same, answering the stored frame.
  const captureNow = async (what) => {
    const row = await captureRowNow(what);
    return frameIndexOf(path.join(caseDir, row.relPath));
  };

  // Waits until the picture has settled and the frame line shows its frame; answers the view.
  // A step across a sequence's seam opens the other file: `limitMs` as for opening one.
  const frameLineShowsPainted = async (file, what, limitMs = STATE_WAIT_MS) =>
    waitFor(
      async () => {
        const v = await view();
        return v && v.current === file && !v.seeking && v.painted !== null && v.frame === v.painted ? v : null;
      },
      `the frame line to show the painted frame ${what}`,
      limitMs,
    );

  const openVideo = async (index, file) => {
    await driver.executeScript((i) => document.querySelectorAll('[data-testid=player-list-video]')[i].click(), index);
    await waitFor(
      async () => {
        const v = await view();
        return v && v.current === file && v.ready >= 2 && !v.seeking;
      },
      `${path.basename(file)} in the player`,
      OPEN_WAIT_MS,
    );
    // The file's own rate is in use once the frame line shows it.
    const fps = rates.get(path.basename(file, '.mp4'));
    const label = Number.isInteger(fps) ? `${fps} fps` : `${fps.toFixed(2)} fps`;
    await waitFor(
      async () =>
        (
          await driver.executeScript(() => document.querySelector('[data-testid=player-frame-line]')?.innerText ?? '')
        ).includes(label),
      `the frame line at ${label}`,
    );
  };
  const setTime = (t) =>
    driver.executeScript((time) => {
      document.querySelector('[data-testid=player-video]').currentTime = time;
    }, t);

  before(async () => {
    driver = session.driver;
    const media = path.join(session.sandbox.home, 'media');
    fs.mkdirSync(media, { recursive: true });
    const made = [
      ['cam25', '25', 25, 375],
      ['cam2997', '30000/1001', NTSC, 300],
      ['cam60', '60', 60, 420],
      ['partA', '30000/1001', NTSC, 45],
      ['partB', '25', 25, 40],
      ['play60', '60', 60, 600],
    ];
    await Promise.all(
      made.map(([name, rate, fps, frames]) => {
        files[name] = path.join(media, `${name}.mp4`);
        rates.set(name, fps);
        return makeFrameIndexVideo(files[name], { rate, frames, gop: Math.min(frames, 150) });
      }),
    );
    await driver.manage().window().setRect({ width: 1280, height: 820 });
    caseDir = path.join(session.sandbox.home, 'Evidence-Library', 'Capture case');
    fs.mkdirSync(caseDir, { recursive: true });
    project = await openPlayerCase(driver, caseDir, [
      { id: 'v1', name: 'Camera 25', files: [files.cam25] },
      { id: 'v2', name: 'Camera 29.97', files: [files.cam2997] },
      { id: 'v3', name: 'Camera 60', files: [files.cam60] },
      { id: 'v4', name: 'Two parts', files: [files.partA, files.partB] },
      { id: 'v5', name: 'Camera 60, played', files: [files.play60] },
    ]);
  });

  test('Enter right after a random seek stores the frame the seek settles on', async () => {
    for (const [index, file, count, duration] of [
      [0, files.cam25, 8, 15],
      [1, files.cam2997, 4, 10],
      [2, files.cam60, 4, 7],
    ]) {
      await openVideo(index, file);
      for (let i = 0; i < count; i += 1) {
        // One seek in each of `count` equal stretches of the file, in a random order.
        const t = Math.round((((i * 5) % count) + random()) * (duration / count) * 1000) / 1000;
        await setTime(t);
        const what = `after a seek to ${t} s of ${path.basename(file)}`;
        const row = await captureRowNow(what);
        // The shot is the frame at the seek target, not one shown before the seek settled.
        const fps = rates.get(path.basename(file, '.mp4'));
        assert.ok(Math.abs(row.timeSecs - t) <= 1 / fps + 1e-6, `${what}: the shot is at ${row.timeSecs} s`);
      }
    }
    await shot('capture-frame-line-en');
  });

  test('bursts of arrow keys: each capture is the frame the steps end on, and the frame line names it', async () => {
    for (const [index, file, count] of [
      [1, files.cam2997, 8],
      [2, files.cam60, 4],
    ]) {
      await openVideo(index, file);
      for (let i = 0; i < count; i += 1) {
        // Each burst stays inside a stretch of 1.15 s of its own (forward from its start, back from
        // its end), so that no two bursts end on the same frame.
        const back = i % 2 === 1;
        const base = back ? 0.5 + (i + 1) * 1.15 - 0.02 : 0.5 + i * 1.15 + 0.02;
        await setTime(base);
        const frames = 1 + Math.floor(random() * 3);
        const seconds = Math.floor(random() * 2);
        // Seconds steps (→ or ←) then frame steps (Shift), all sent at once, then Enter at once.
        if (seconds) await press(...Array(seconds).fill(back ? Key.ARROW_LEFT : Key.ARROW_RIGHT));
        await shiftPresses(back ? Key.ARROW_LEFT : Key.ARROW_RIGHT, frames);
        const what = `${seconds} s and ${frames} frames ${back ? 'back' : 'forward'} from ${base} s in ${path.basename(file)}`;
        const stored = await captureNow(what);
        const v = await frameLineShowsPainted(file, what);
        assert.equal(v.painted, stored, `${what}: the picture stayed on the captured frame`);
      }
    }
  });

  test('a capture while playing is the frame on screen: paused by Space, paused by the capture, and in continuous mode', async () => {
    const playUntil = async (file, t) => {
      await press(' ');
      await waitFor(
        async () => {
          const v = await view();
          return v && !v.paused && v.time >= t;
        },
        `${path.basename(file)} playing past ${t} s`,
      );
    };
    // A file of its own, so that no capture here lands on a frame taken before.
    await openVideo(4, files.play60);
    await setTime(0.5);
    for (let i = 0; i < 5; i += 1) {
      await playUntil(files.play60, 0.8 + i);
      await press(' ', Key.ENTER);
      await captureNow(`Space then Enter at about ${0.8 + i} s of play60`);
      await frameLineShowsPainted(files.play60, 'after pausing');
    }
    for (let i = 0; i < 3; i += 1) {
      await playUntil(files.play60, 5.5 + i);
      await captureNow(`Enter while playing at about ${5.5 + i} s of play60`);
      await frameLineShowsPainted(files.play60, 'after the capture paused the video');
    }
    // Tab switches to continuous mode: each shot is the frame on screen and the video plays on.
    await press(Key.TAB);
    await setTime(1.3);
    await press(' ');
    for (let i = 0; i < 4; i += 1) {
      // Each capture from a place of its own while the video plays.
      const from = 1.3 + i;
      if (i > 0) {
        await setTime(from);
        if ((await view()).paused) await press(' ');
      }
      await waitFor(
        async () => {
          const v = await view();
          return !v.paused && !v.seeking && v.time >= from + 0.2;
        },
        `play60 playing past ${from + 0.2} s`,
      );
      await captureNow(`Enter in continuous mode at about ${from + 0.2} s of play60`);
      // Playing on, or played to its end meanwhile (a capture slower than the file's rest).
      const after = await waitFor(async () => {
        const v = await view();
        return !v.paused || v.ended ? v : null;
      }, 'play60 playing on after the capture').catch(async (e) => {
        throw new Error(`${e.message}; the video: ${JSON.stringify(await view())}`);
      });
      // At its end the player asks whether the video is done: "not yet", and the next capture
      // plays on from a place of its own.
      if (after.ended) {
        await click('[data-testid=player-ended-skip]');
        await waitGone('[data-testid=player-ended-dialog]');
      }
    }
    if (!(await view()).paused) await press(' ');
    await press(Key.TAB);
    await waitFor(async () => (await view()).paused, 'play60 paused');
  });

  test('frame steps across the files of a sequence move one frame each, at each file’s own rate', async () => {
    await openVideo(3, files.partA);
    await waitFor(
      async () => (await driver.findElements({ css: '[data-testid=player-seam]' })).length === 1,
      'the seam',
      OPEN_WAIT_MS,
    );
    await setTime(42.5 / NTSC);
    let at = { file: files.partA, frame: 42 };
    const step = async (dir) => {
      const file = at.file;
      let frame = at.frame + dir;
      let next = file;
      if (file === files.partA && frame > 44) [next, frame] = [files.partB, frame - 45];
      if (file === files.partB && frame < 0) [next, frame] = [files.partA, frame + 45];
      await shiftPresses(dir > 0 ? Key.ARROW_RIGHT : Key.ARROW_LEFT, 1);
      at = { file: next, frame };
    };
    const plan = [1, 1, 1, 1, -1, -1, -1, 1, 1, 1];
    for (const [i, dir] of plan.entries()) {
      await step(dir);
      const what = `step ${i + 1} (${dir > 0 ? 'forward' : 'back'}) to frame ${at.frame} of ${path.basename(at.file)}`;
      const v = await frameLineShowsPainted(at.file, what, OPEN_WAIT_MS);
      assert.equal(v.painted, at.frame, what);
      assert.equal(await captureNow(what), at.frame, what);
    }
    assert.equal(taken, 50);
  });

  test('the frame line leaves the top-left corner of the picture free, also in a small window', async () => {
    for (const [width, height] of [
      [1280, 820],
      [900, 600],
    ]) {
      await driver.manage().window().setRect({ width, height });
      await waitFor(
        async () => (await driver.executeScript(() => window.innerWidth)) <= width,
        `the window at ${width}`,
      );
      const boxes = await driver.executeScript(() => {
        const r = (q) => document.querySelector(q).getBoundingClientRect().toJSON();
        return { line: r('[data-testid=player-frame-line]'), video: r('[data-testid=player-video]') };
      });
      // The picture's top-left quarter.
      const { line, video } = boxes;
      const corner = { right: video.left + video.width / 4, bottom: video.top + video.height / 4 };
      assert.ok(
        line.left >= corner.right || line.top >= corner.bottom,
        `the frame line clear of the corner at ${width}`,
      );
      await shot(`capture-frame-line-${width}x${height}`);
    }
    await driver.manage().window().setRect({ width: 1280, height: 820 });
  });
});
