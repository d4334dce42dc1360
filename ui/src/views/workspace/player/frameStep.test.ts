import { describe, expect, it } from 'vitest';
import { exactRate, fileRateOf, frameAt, frameStartOf } from './frameRate';
import { buildTimeline, frameStepSpot } from './timeline';

describe('the frame rate of a file from the probe', () => {
  it.each([
    ['the average rate', { fps: 25, baseFps: 25 }, { fps: 25, variable: false }],
    ['29.97 is the exact NTSC rate', { fps: 29.97, baseFps: 29.97 }, { fps: 30000 / 1001, variable: false }],
    ['23.98 is 24000/1001', { fps: 23.98, baseFps: 23.98 }, { fps: 24000 / 1001, variable: false }],
    ['59.94 is 60000/1001', { fps: 59.94, baseFps: 59.94 }, { fps: 60000 / 1001, variable: false }],
    ['no average rate: the base rate', { fps: null, baseFps: 50 }, { fps: 50, variable: false }],
    ['an average below the base rate is variable', { fps: 29.82, baseFps: 30 }, { fps: 29.82, variable: true }],
    ['no rate at all', { fps: null, baseFps: null }, null],
    ['no reply', null, null],
  ])('%s', (_name, meta, want) => expect(fileRateOf(meta)).toEqual(want));

  it('keeps rates that are not 1000/1001 forms', () => {
    expect([exactRate(12.5), exactRate(29.5), exactRate(30)]).toEqual([12.5, 29.5, 30]);
  });
});

describe('frame steps at the file rate', () => {
  const RATES = [24000 / 1001, 25, 30000 / 1001, 30, 50, 60000 / 1001, 60];

  it.each(RATES)('at %s fps every step moves exactly one frame, forward and back, over an hour', (fps) => {
    const duration = 3600;
    const tl = buildTimeline([duration]);
    // Start deep into the file, where a rate read to two decimals would have drifted by frames.
    let local = (frameAt(3000, fps) + 0.5) / fps;
    const start = frameAt(local, fps);
    const seen: number[] = [];
    for (const dir of [1, 1, 1, -1, -1, -1, -1]) {
      local = frameStepSpot(tl, 0, local, dir, () => fps, duration).local;
      seen.push(frameAt(local, fps));
      // The frame's start, as a playing element reports it, is the same frame.
      expect(frameAt(frameStartOf(frameAt(local, fps), fps), fps)).toBe(frameAt(local, fps));
    }
    expect(seen.map((n) => n - start)).toEqual([1, 2, 3, 2, 1, 0, -1]);
  });

  it('crosses the files of a sequence frame by frame, each at its own rate', () => {
    // 45 frames at 29.97 fps, then 40 frames at 25 fps.
    const rates = [30000 / 1001, 25];
    const tl = buildTimeline([45 / rates[0], 40 / rates[1]]);
    const fpsOf = (i: number) => rates[i];
    let spot = { index: 0, local: (43 + 0.5) / rates[0] };
    const seen: string[] = [];
    for (const dir of [1, 1, 1, -1, -1, -1]) {
      spot = frameStepSpot(tl, spot.index, spot.local, dir, fpsOf, 0);
      seen.push(`${spot.index}:${frameAt(spot.local, fpsOf(spot.index))}`);
    }
    expect(seen).toEqual(['0:44', '1:0', '1:1', '1:0', '0:44', '0:43']);
  });

  it.each([
    ['back from the first frame of the first file stays there', 0, 0.5 / 25, -1, { index: 0, frame: 0 }],
    ['forward from the last frame of the last file stays there', 1, 39.5 / 25, 1, { index: 1, frame: 39 }],
    ['ten frames back from frame 3 of the second file', 1, 3.5 / 25, -10, { index: 0, frame: 43 }],
    ['forward from the very end of a file goes into the next', 0, 2, 1, { index: 1, frame: 0 }],
  ])('%s', (_name, index, local, frames, want) => {
    const tl = buildTimeline([2, 1.6]);
    const spot = frameStepSpot(tl, index, local, frames, () => 25, 0);
    expect({ index: spot.index, frame: frameAt(spot.local, 25) }).toEqual(want);
  });

  it('a single file of unknown duration steps forward freely and stops at its first frame', () => {
    const tl = buildTimeline([null]);
    expect(frameAt(frameStepSpot(tl, 0, 0.5 / 25, 3, () => 25, 0).local, 25)).toBe(3);
    expect(frameStepSpot(tl, 0, 0.5 / 25, -3, () => 25, 0).local).toBeCloseTo(0.5 / 25, 9);
  });
});
