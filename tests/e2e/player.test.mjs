// End-to-end walk through the player tab in the real window with generated videos: a capture
// writes its PNG, a 480-px thumbnail and a shot row (drawn by the canvas path, the duplicate
// refused), the frames stored are the frames shown (videos whose frames carry their own index as
// black and white blocks, read back from the stored PNGs: by canvas and by the ffmpeg grab, after
// stepping, after seeking backwards and across the files of a sequence), the sequence's stepping
// rule across the seam, the shot strip (selecting by dot and cell seeks, the detail editor's new
// categories, tag keys, caption and note, deleting from the strip), and an unsupported codec
// converted with progress and recorded. Screenshots
// of the tab in both languages go to tests/e2e/artifacts/.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { Key } from 'selenium-webdriver';
import { STATE_WAIT_MS, waitFor, watchFor, withApp } from './harness.mjs';
import { openPlayerCase } from './shotFixtures.mjs';

const FPS = 25;
const CONVERT_WAIT_MS = 180000;
// Opening a file probes it with ffmpeg, and the capture's fallback grabs the frame with ffmpeg, at
// lowered priority (nice 15): on two cores beside a build each run waits behind the compiler.
const FFMPEG_WAIT_MS = 120000;
const W = 320;
const H = 240;
const BITS = 10;
const BLOCK = W / BITS;

// Gray frames whose index is written as BITS vertical blocks (bit i white when set).
function indexFrames(from, count) {
  const out = Buffer.alloc(count * W * H);
  for (let f = 0; f < count; f += 1) {
    const index = from + f;
    for (let y = 0; y < H; y += 1) {
      for (let x = 0; x < W; x += 1) out[f * W * H + y * W + x] = (index >> Math.floor(x / BLOCK)) & 1 ? 255 : 0;
    }
  }
  return out;
}

function makeIndexVideo(file, from, count) {
  execFileSync(
    'ffmpeg',
    [
      '-v',
      'error',
      '-y',
      '-f',
      'rawvideo',
      '-pix_fmt',
      'gray',
      '-s',
      `${W}x${H}`,
      '-r',
      String(FPS),
      '-i',
      '-',
      '-c:v',
      'libx264',
      '-pix_fmt',
      'yuv420p',
      '-g',
      '12',
      '-bf',
      '2',
      '-crf',
      '12',
      file,
    ],
    { input: indexFrames(from, count) },
  );
}

// The frame index written in a stored PNG (decoded by ffmpeg to gray pixels).
function indexOfPng(file) {
  const gray = execFileSync('ffmpeg', ['-v', 'error', '-i', file, '-f', 'rawvideo', '-pix_fmt', 'gray', '-'], {
    maxBuffer: 1 << 26,
  });
  assert.equal(gray.length, W * H, `${file} is ${W}x${H}`);
  let index = 0;
  for (let bit = 0; bit < BITS; bit += 1) if (gray[(H / 2) * W + bit * BLOCK + BLOCK / 2] > 127) index |= 1 << bit;
  return index;
}

const pngSize = (file) => {
  const b = fs.readFileSync(file);
  return { width: b.readUInt32BE(16), height: b.readUInt32BE(20) };
};

describe('player', () => {
  const session = withApp();
  let sandbox;
  let driver;
  let caseDir;
  let project;
  let media;
  const files = {};

  const { $, all, present, waitShown, click, ok, screenshot: shot, type: typeInto } = session;
  const press = async (...keys) =>
    driver
      .actions()
      .sendKeys(...keys)
      .perform();
  const shiftPress = async (key) => driver.actions().keyDown(Key.SHIFT).sendKeys(key).keyUp(Key.SHIFT).perform();
  const videoState = () =>
    driver.executeScript(() => {
      const v = document.querySelector('[data-testid=player-video]');
      const view = document.querySelector('[data-testid=player-view]');
      return v
        ? {
            time: v.currentTime,
            seeking: v.seeking,
            ready: v.readyState,
            duration: v.duration,
            current: view.dataset.current,
          }
        : null;
    });
  // Waits until the element shows a settled frame of `file` (loaded, not seeking, the frame presented).
  const settled = async (file) => {
    await waitFor(
      async () => {
        const s = await videoState();
        return s && s.current === file && !s.seeking && s.ready >= 2;
      },
      `a settled frame of ${path.basename(file)}`,
      FFMPEG_WAIT_MS,
    );
    await driver.executeAsyncScript((done) => requestAnimationFrame(() => requestAnimationFrame(() => done())));
    return videoState();
  };
  const seekTo = async (file, t) => {
    await driver.executeScript((time) => {
      document.querySelector('[data-testid=player-video]').currentTime = time;
    }, t);
    await waitFor(async () => {
      const s = await videoState();
      return s && Math.abs(s.time - t) < 1e-3 && !s.seeking;
    }, `the video at ${t}`);
    return settled(file);
  };
  const shots = () => ok('shots_list', { project_id: project.id });
  const diagnostics = () => {
    const file = path.join(sandbox.appData, 'diagnostics.log');
    return fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
  };
  const noticeTexts = () =>
    driver.executeScript(() => [...document.querySelectorAll('[data-testid=notice]')].map((n) => n.innerText.trim()));

  // Presses Enter and waits for the new shot row; answers it.
  const capture = async (limitMs = STATE_WAIT_MS) => {
    const before = (await shots()).length;
    await press(Key.ENTER);
    const rows = await waitFor(
      async () => {
        const list = await shots();
        return list.length > before ? list : null;
      },
      'the new shot row',
      limitMs,
    );
    return rows.reduce((a, b) => (b.id > a.id ? b : a));
  };
  // The stored frame must be the frame at the recorded time.
  const assertFrame = (row, firstIndex) => {
    // A shot is timed by the start of the frame on screen.
    const expected = firstIndex + Math.round(row.timeSecs * FPS);
    const got = indexOfPng(path.join(caseDir, row.relPath));
    assert.equal(got, expected, `${row.name}: stored frame ${got}, frame at ${row.timeSecs} s is ${expected}`);
  };

  before(async () => {
    ({ sandbox, driver } = session);
    media = path.join(sandbox.home, 'media');
    fs.mkdirSync(media, { recursive: true });
    files.idx = path.join(media, 'idx.mp4');
    files.seqA = path.join(media, 'seqA.mp4');
    files.seqB = path.join(media, 'seqB.mp4');
    files.odd = path.join(media, 'odd.avi');
    makeIndexVideo(files.idx, 0, 250);
    makeIndexVideo(files.seqA, 0, 50);
    makeIndexVideo(files.seqB, 50, 75);
    execFileSync('ffmpeg', [
      '-v',
      'error',
      '-y',
      '-f',
      'lavfi',
      '-i',
      'testsrc2=size=480x270:rate=25:duration=12',
      '-c:v',
      'mpeg4',
      '-q:v',
      '4',
      files.odd,
    ]);

    await driver.manage().window().setRect({ width: 1280, height: 820 });
    await waitShown('.frame');

    caseDir = path.join(sandbox.home, 'Evidence-Library', 'Player case');
    fs.mkdirSync(caseDir, { recursive: true });
    project = await openPlayerCase(driver, caseDir, [
      { id: 'v1', name: 'Index clip', files: [files.idx] },
      { id: 'v2', name: 'Two-part recording', files: [files.seqA, files.seqB] },
      { id: 'v3', name: 'Old camera', files: [files.odd] },
    ]);
  });

  test('the first video opens in the player with its playlist', async () => {
    await settled(files.idx);
    await waitFor(
      async () => (await all('[data-testid=player-list-video]')).length === 3,
      'the three videos in the playlist',
    );
    await waitFor(
      async () => (await all('[data-testid=player-list-file]')).length === 2,
      'the sequence folded out into its two files',
    );
    await seekTo(files.idx, 3.3);
    await shot('player-en');
  });

  test('a capture writes raw/idx@t.png, its 480-px thumbnail and a row, drawn on the canvas; Enter twice is refused', async () => {
    // 2.02 s is inside frame 50, which starts at 2.00 s: the shot is named and timed by that frame.
    await seekTo(files.idx, 2.02);
    const row = await capture();
    assert.equal(row.name, 'idx@2.00.png');
    assert.equal(row.relPath, 'Material 1/shots/raw/idx@2.00.png');
    assert.equal(row.thumbRelPath, 'Material 1/shots/.thumbs/idx@2.00.png');
    assert.deepEqual(pngSize(path.join(caseDir, row.relPath)), { width: W, height: H });
    assert.deepEqual(pngSize(path.join(caseDir, row.thumbRelPath)), { width: 480, height: 360 });
    assertFrame(row, 0);
    await waitFor(() => /SHOT_TIMING .*"src":"canvas"/.test(diagnostics()), 'SHOT_TIMING of the canvas path');
    await waitFor(() => /SHOT_COMMIT /.test(diagnostics()), 'SHOT_COMMIT');

    await press(Key.ENTER);
    await waitFor(
      async () => (await noticeTexts()).includes('Skipped: identical to the previous screenshot'),
      'the duplicate notice',
    );
    assert.equal((await shots()).length, 1);
    await waitFor(
      async () => (await all('[data-testid=player-mark]')).length === 1,
      'the shot as a mark on the seek bar',
    );
  });

  test('frames stepped forward one at a time and a second back are stored as shown (canvas)', async () => {
    await seekTo(files.idx, 4.42);
    for (let i = 0; i < 3; i += 1) {
      const before = (await videoState()).time;
      await shiftPress(Key.ARROW_RIGHT);
      await waitFor(async () => (await videoState()).time > before, 'the next frame');
      await settled(files.idx);
      assertFrame(await capture(), 0);
    }
    const before = (await videoState()).time;
    await press(Key.ARROW_LEFT);
    await waitFor(async () => Math.abs((await videoState()).time - (before - 1)) < 1e-3, 'one second back');
    await settled(files.idx);
    assertFrame(await capture(), 0);
  });

  test('frames grabbed by the ffmpeg fallback are the frames at the recorded times, also after seeking backwards', async () => {
    // The web view refusing to draw the video sends the capture to the core's ffmpeg grab.
    await driver.executeScript(() => {
      const draw = CanvasRenderingContext2D.prototype.drawImage;
      window.__drawImage = draw;
      CanvasRenderingContext2D.prototype.drawImage = function refuseVideo(source, ...rest) {
        if (source instanceof HTMLVideoElement) throw new DOMException('refused', 'SecurityError');
        return draw.call(this, source, ...rest);
      };
    });
    try {
      for (const t of [6.1, 7.77, 5.03]) {
        await seekTo(files.idx, t);
        assertFrame(await capture(FFMPEG_WAIT_MS), 0);
      }
      await shiftPress(Key.ARROW_LEFT);
      await settled(files.idx);
      assertFrame(await capture(FFMPEG_WAIT_MS), 0);
      await waitFor(() => /SHOT_TIMING .*"src":"ffmpeg"/.test(diagnostics()), 'SHOT_TIMING of the ffmpeg path');
      const temp = path.join(sandbox.root);
      assert.ok(
        !fs.readdirSync(media).some((n) => n.endsWith('.png')),
        `no grabbed frame left beside the videos (${temp})`,
      );
    } finally {
      await driver.executeScript(() => {
        CanvasRenderingContext2D.prototype.drawImage = window.__drawImage;
      });
    }
  });

  // ----- the shot strip and the shot detail editor -----
  const stripCell = (id) => `[data-testid=strip-cell][data-shot-id="${id}"]`;
  let picked;
  const tagsOf = async (shotId) => {
    const { links } = await ok('shot_tags_map', { project_ids: [project.id] });
    const tagNames = new Map((await ok('tag_list', {})).map((tag) => [tag.id, tag.name]));
    return (links.find((l) => l.shotId === shotId)?.tagIds ?? []).map((id) => tagNames.get(id)).sort();
  };

  test('the strip shows the captured shots; a dot and a cell select a shot and seek to its time', async () => {
    const rows = (await shots()).filter((r) => r.name.startsWith('idx@')).sort((a, b) => a.timeSecs - b.timeSecs);
    await waitFor(async () => (await all('[data-testid=strip-cell]')).length === rows.length, 'a strip cell per shot');
    await waitFor(
      async () => (await all('[data-testid=strip-dot]')).length === rows.length,
      'a navigator dot per shot',
    );
    await seekTo(files.idx, 8.5);
    await click(`[data-testid=strip-dot][data-shot-id="${rows[0].id}"]`);
    await waitFor(
      async () => Math.abs((await videoState()).time - rows[0].timeSecs) < 1e-3,
      'the video at the first shot',
    );
    await seekTo(files.idx, 8.5);
    picked = rows[1];
    await click(stripCell(picked.id));
    await waitFor(
      async () => Math.abs((await videoState()).time - picked.timeSecs) < 1e-3,
      'the video at the clicked shot',
    );
    const detailName = () =>
      driver.executeScript(() => document.querySelector('[data-testid=strip-detail] h3')?.textContent ?? '');
    await waitFor(async () => (await detailName()) === picked.name, `${picked.name} in the detail panel`);
    await waitShown(`[data-testid=paused-shot][data-shot-id="${picked.id}"]`);
  });

  test('the detail editor creates categories, keys 1-9 tag the selected shot, a caption and a note are saved', async () => {
    const first = picked;
    for (const name of ['Entrance', 'Gate']) {
      await click('[data-testid=detail-tags] button[aria-label="New category"]');
      await typeInto('[data-testid=tag-dialog] input', name);
      await press(Key.ENTER);
      await waitFor(async () => !(await present('[data-testid=tag-dialog]')), 'the dialog to close');
    }
    await waitFor(async () => (await tagsOf(first.id)).join() === 'Entrance,Gate', 'both new categories on the shot');

    await (await $('[data-testid=strip-detail] h3')).click();
    await press('1');
    await waitFor(async () => (await tagsOf(first.id)).join() === 'Gate', 'key 1 taking the first category off');
    await press('1');
    await waitFor(async () => (await tagsOf(first.id)).join() === 'Entrance,Gate', 'key 1 putting it back');
    await waitFor(
      async () => (await $(stripCell(first.id)).getText()).includes('Entrance'),
      'the tag pill in the cell',
    );

    await click('[data-testid=detail-caption] button');
    await typeInto('[data-testid=detail-caption] textarea', '  Front gate at dusk  ');
    await click('[data-testid=detail-caption] button[class*=primary]');
    await waitFor(
      async () => (await ok('shot_caption_get', { shot_id: first.id }))?.body === 'Front gate at dusk',
      'the stored caption',
    );
    await waitFor(
      async () => /Saved/.test(await $('[data-testid=detail-caption]').getText()),
      'the caption editor showing it saved',
    );

    await click('[data-testid=detail-notes] [data-action=note-add]');
    await click('[data-testid=detail-notes] button[title="What this picture proves"]');
    await typeInto('[data-testid=detail-notes] textarea', 'The car enters the yard');
    await click('[data-testid=detail-notes] button[class*=primary]');
    await waitFor(async () => {
      const notes = await ok('shot_notes_list', { shot_id: first.id });
      return notes.some((n) => n.purpose === 'evidence' && n.body === 'The car enters the yard');
    }, 'the stored evidence note');
    // The section's text runs the title, the count and the slot's title together ("Notes1
    // noteEvidence notes"): no word boundaries around the count.
    await waitFor(
      async () => /(?<!\d)1 note(?!s)/.test(await $('[data-testid=detail-notes]').getText()),
      'the note count',
    );
    await shot('strip-en');
  });

  test('deleting from the strip removes the shot, its picture and its row; a click on the paused shot plays', async () => {
    const victim = (await shots()).find((r) => r.name === 'idx@6.08.png');
    assert.ok(victim, 'the shot to delete');
    const before = (await all('[data-testid=strip-cell]')).length;
    await click(`${stripCell(victim.id)} [data-action=strip-delete]`);
    await waitFor(async () => !(await shots()).some((r) => r.id === victim.id), 'the row to go');
    await waitFor(async () => (await all('[data-testid=strip-cell]')).length === before - 1, 'one cell fewer');
    assert.ok(!fs.existsSync(path.join(caseDir, victim.relPath)), 'the picture removed');
    await waitFor(async () => (await noticeTexts()).includes('Deleted idx@6.08.png'), 'the deletion notice');

    // A click on the selected shot lying over the paused video plays the video; Space pauses it again.
    const paused = () => driver.executeScript(() => document.querySelector('[data-testid=player-video]').paused);
    await click(`[data-testid=paused-shot][data-shot-id="${picked.id}"] > div`);
    await waitFor(async () => !(await paused()), 'the video to play');
    await press(' ');
    await waitFor(paused, 'the video to pause');
  });

  test('a sequence plays as one timeline: one second back at 0.3 s into clip 2 lands 0.7 s before the end of clip 1', async () => {
    const videos = await all('[data-testid=player-list-video]');
    await videos[1].click();
    await settled(files.seqA);
    await waitFor(async () => (await all('[data-testid=player-seam]')).length === 1, 'the seam between the two clips');
    await (await $('[data-testid=player-seam]')).click();
    await settled(files.seqB);
    await seekTo(files.seqB, 0.3);
    await press(Key.ARROW_LEFT);
    const s = await settled(files.seqA);
    assert.ok(Math.abs(s.time - (s.duration - 0.7)) < 1e-3, `at ${s.time} of ${s.duration}`);
    assertFrame(await capture(), 0);

    // One frame forward from the last frame of clip 1 is the first frame of clip 2.
    await seekTo(files.seqA, s.duration - 0.5 / FPS);
    await shiftPress(Key.ARROW_RIGHT);
    await settled(files.seqB);
    assertFrame(await capture(), 50);
    await seekTo(files.seqB, 1.46);
    assertFrame(await capture(), 50);
  });

  test('the player in Chinese and at the minimum size', async () => {
    const goPage = (page) => driver.executeScript((p) => document.querySelector(`[data-page=${p}]`).click(), page);
    await goPage('settings');
    await waitShown('#settings-locale');
    // The choice is made again until the settings page speaks Chinese: a change made while the page
    // is still reading the stored settings can be overtaken by that reading.
    await waitFor(
      () =>
        driver.executeScript(() => {
          if (document.querySelector('[data-testid=settings-page] h1')?.textContent === '设置') return true;
          const el = document.querySelector('#settings-locale');
          el.value = 'zh-CN';
          el.dispatchEvent(new Event('change', { bubbles: true }));
          return false;
        }),
      'the settings page in Chinese',
    );
    await goPage('workspace');
    await waitShown('[data-testid=player-view]');
    await settled(files.seqB);
    await waitFor(
      async () => (await driver.executeScript(() => document.body.innerText)).includes('播放列表'),
      'the Chinese texts',
    );
    await shot('player-zh-CN');
    await driver.manage().window().setRect({ width: 900, height: 600 });
    await waitFor(async () => (await driver.executeScript(() => window.innerWidth)) <= 900, 'the small window');
    await shot('player-zh-CN-900x600');
    // The frame line shows all of its text inside the stage, clear of the corner buttons.
    const fit = await driver.executeScript(() => {
      const box = (q) => document.querySelector(q).getBoundingClientRect();
      const line = document.querySelector('[data-testid=player-frame-line]');
      const [l, stage] = [line.getBoundingClientRect(), box('[data-testid=player-stage]')];
      const corner = box('[data-testid=player-corner]');
      const spans = [...line.children].map((c) => c.getBoundingClientRect());
      return {
        inside: l.left >= stage.left && l.right <= stage.right && l.top >= stage.top,
        clearOfCorner: l.right <= corner.left || l.bottom <= corner.top,
        unclipped:
          line.scrollWidth <= line.clientWidth && spans.every((r) => r.right <= l.right && r.bottom <= l.bottom),
      };
    });
    assert.deepEqual(fit, { inside: true, clearOfCorner: true, unclipped: true });
    await driver.manage().window().setRect({ width: 1280, height: 820 });
  });

  test('the strip and its detail panel in Chinese', async () => {
    const rows = (await shots()).filter((r) => r.name.startsWith('seqB@')).sort((a, b) => a.timeSecs - b.timeSecs);
    await waitFor(
      async () => (await all('[data-testid=strip-cell]')).length >= rows.length,
      'the cells of the sequence',
    );
    await click(`[data-testid=strip-dot][data-shot-id="${rows[0].id}"]`);
    await waitFor(
      async () => (await $('[data-testid=strip-detail]').getText()).includes('图片说明'),
      'the Chinese detail editor',
    );
    await shot('strip-zh-CN');
    await driver.manage().window().setRect({ width: 900, height: 600 });
    await waitFor(async () => (await driver.executeScript(() => window.innerWidth)) <= 900, 'the small window');
    await shot('strip-zh-CN-900x600');
    await driver.manage().window().setRect({ width: 1280, height: 820 });
  });

  test('an unsupported codec is converted with progress and its playable copy is recorded', async () => {
    const videos = await all('[data-testid=player-list-video]');
    await videos[2].click();
    // The question comes once ffmpeg has probed the file (at lowered priority).
    await waitFor(() => present('[data-testid=player-confirm-dialog]'), 'the conversion question', FFMPEG_WAIT_MS);
    // The progress of a short conversion on a quiet machine may be gone before the next driver call.
    const progress = await watchFor(driver, '[data-testid=player-progress]');
    await click('[data-testid=player-confirm-continue]');
    await progress('the conversion progress', FFMPEG_WAIT_MS);
    // The conversion's time follows the machine: a 12 s clip ran at 0.13x on two cores beside a build.
    await waitFor(async () => !(await present('[data-testid=player-busy]')), 'the conversion to end', CONVERT_WAIT_MS);
    await settled(files.odd);
    // The stored record, as the core reads it back when the case is opened again.
    await ok('case_close', {});
    const snapshot = await ok('case_open', { path: caseDir });
    const stored = snapshot.projects[0].videos.find((v) => v.id === 'v3').files[0];
    assert.match(stored.transcodedPath, /^Material 1\/转码\/odd-.*\.mp4$/);
    assert.equal(stored.actualProcessing, 'transcode');
    assert.ok(fs.existsSync(path.join(caseDir, stored.transcodedPath)));
  });
});
