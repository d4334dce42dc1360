import { describe, expect, it } from 'vitest';
import type { Shot } from '../../../../api/records';
import { shouldDropSelection } from './dropSelection';
import {
  buildEntry,
  entryTimeLabel,
  needsPathRepair,
  shotTime,
  sortEntries,
  usableThumbPath,
  type EntryContext,
} from './stripEntries';
import {
  arrowScroll,
  autoDotSpacing,
  cellOpacity,
  cellScale,
  cellWidth,
  followScroll,
  hiddenDots,
  isBuilt,
  nearestIndex,
  stepDotSpacing,
  storedDotSpacing,
  wheelSteps,
} from './stripLayout';

describe('shot time', () => {
  it.each([
    [83.456, 'clip@1.00.png', 83.456],
    [null, 'clip@12.5.png', 12.5],
    [null, 'clip@83.46.PNG', 83.46],
    [null, 'clip@7.png', 7],
    [null, 'clip.png', 0],
    [null, 'clip@12.5.jpg', 0],
    [null, 'clip@12.5.png.bak', 0],
    [Number.NaN, 'a@3.25.png', 3.25],
    [0, 'a@3.25.png', 0],
  ])('timeSecs %s, name %s -> %s', (timeSecs, name, want) => {
    expect(shotTime(timeSecs, name)).toBe(want);
  });
});

describe('usable thumbnail path and path repair', () => {
  it.each([
    ['p/shots/.thumbs/a@1.00.png', true],
    ['', false],
    [null, false],
    ['p/shots/.thumbs/a.thumb', false],
    ['C:/case/p/a.png', false],
    ['\\\\server\\share\\a.png', false],
    ['/home/u/case/a.png', false],
  ])('%s usable: %s', (path, want) => expect(usableThumbPath(path)).toBe(want));

  it.each([
    ['p/shots/raw/a@1.00.png', false],
    ['D:\\case\\p\\a.png', true],
    ['\\\\server\\share\\a.png', true],
    ['x\\\\?\\C:\\a.png', true],
  ])('%s needs repair: %s', (path, want) => expect(needsPathRepair(path)).toBe(want));
});

const shot = (over: Partial<Shot>): Shot => ({
  id: 1,
  fileId: 0,
  relPath: 'p/shots/raw/b@2.00.png',
  thumbRelPath: 'p/shots/.thumbs/b@2.00.png',
  name: 'b@2.00.png',
  timeSecs: 2,
  createdMs: 1,
  updatedMs: 77,
  featured: 0,
  focusPurpose: '',
  focusNote: '',
  videoName: '',
  videoId: 'v',
  logicalTime: 0,
  ...over,
});

describe('strip entries', () => {
  const ctx: EntryContext = {
    caseDir: '/cases/c1',
    fileById: new Map([
      [11, '/media/a.mp4'],
      [12, '/media/b.mp4'],
    ]),
    projectFiles: ['/media/a.mp4', '/media/b.mp4', '/other/clip.mov'],
    fileOffsets: new Map([
      ['/media/a.mp4', 0],
      ['/media/b.mp4', 60],
    ]),
  };

  it('places a shot on the sequence timeline by its file id', () => {
    const e = buildEntry(shot({ fileId: 12 }), ctx);
    expect(e).toMatchObject({ time: 2, logical: 62, videoName: 'b', absPath: '/cases/c1/p/shots/raw/b@2.00.png' });
    expect(e.imageUrl).toMatch(/^asset:\/\/localhost\/.*\?v=77$/);
    expect(e.thumbUrl).toContain(encodeURIComponent('/cases/c1/p/shots/.thumbs/b@2.00.png'));
  });

  it('finds the file by the stem before "@" when the file id is unknown', () => {
    expect(buildEntry(shot({ fileId: 99 }), ctx)).toMatchObject({ videoName: 'b', logical: 62 });
    expect(buildEntry(shot({ fileId: 99, name: 'clip@2.00.png' }), ctx)).toMatchObject({
      videoName: 'clip',
      logical: 2,
    });
    expect(buildEntry(shot({ fileId: 99, name: 'nobody@2.00.png' }), ctx)).toMatchObject({ videoName: '', logical: 2 });
  });

  it('drops an unusable thumbnail', () => {
    const e = buildEntry(shot({ thumbRelPath: 'C:/x/b.png' }), ctx);
    expect([e.thumbRelPath, e.thumbUrl]).toEqual([null, null]);
  });

  it('orders a seamless sequence by timeline position', () => {
    const list = [
      shot({ id: 1, fileId: 12, timeSecs: 1 }),
      shot({ id: 2, fileId: 11, timeSecs: 30 }),
      shot({ id: 3, fileId: 11, timeSecs: 5 }),
    ];
    expect(sortEntries(list.map((s) => buildEntry(s, ctx))).map((e) => e.id)).toEqual([3, 2, 1]);
  });

  it.each([
    [{ time: 2, logical: 62 }, 0, false, '@62.00s / @2.00s'],
    [{ time: 2, logical: 2.004 }, 0, false, '@2.00s'],
    [{ time: 83.456, logical: 83.456 }, 0, false, '@83.46s'],
    [{ time: 4, logical: 4 }, 4, true, '#5'],
  ])('time label of %o', (entry, index, imageSet, want) => {
    expect(entryTimeLabel(entry, index, imageSet)).toBe(want);
  });
});

describe('strip layout', () => {
  it.each([
    [1000, 100, 240],
    [1000, 300, 375],
    [1000, 600, 560],
    [200, 300, 200],
  ])('cell width in a %i x %i strip is %i', (w, h, want) => expect(cellWidth(w, h)).toBe(want));

  it('builds 17 cells around the focus, 7 with low lag', () => {
    const range = (lowLag: boolean) =>
      Array.from({ length: 41 }, (_, i) => i - 20).filter((d) => isBuilt(d, lowLag)).length;
    expect([range(false), range(true)]).toEqual([17, 7]);
  });

  it.each([
    [0, 1, 1],
    [1, 0.65, 0.95],
    [2, 0.3, 0.9],
    [3, 0.08, 0.9],
    [-8, 0.08, 0.9],
  ])('distance %i: opacity %f, scale %f', (d, opacity, scale) => {
    expect(cellOpacity(d)).toBeCloseTo(opacity, 10);
    expect(cellScale(d)).toBeCloseTo(scale, 10);
  });

  it.each([
    [0, 100, 2],
    [0, -100, -2],
    [0, 40, 1],
    [0, 20, 1],
    [0, 1000, 10],
    [-300, 90, -5],
    [0, 0, 0],
  ])('wheel dx %i dy %i moves %i', (dx, dy, want) => expect(wheelSteps(dx, dy)).toBe(want));

  it('finds the entry nearest to the playback time', () => {
    expect(nearestIndex([1, 5, 9], 6.9)).toBe(1);
    expect(nearestIndex([1, 5, 9], 7.1)).toBe(2);
    expect(nearestIndex([], 3)).toBe(-1);
    expect(nearestIndex([1, 5, 9], 7)).toBe(1);
    expect(nearestIndex([1, 5, 5, 9], 6)).toBe(1);
    expect(nearestIndex([1, 5, 9, 9], 20)).toBe(2);
    expect(nearestIndex([1, 5, 9], -4)).toBe(0);
  });
});

describe('dot navigator', () => {
  it.each([
    [100, 6],
    [500, 8],
    [3000, 40],
  ])('automatic spacing at width %i is %i', (w, want) => expect(autoDotSpacing(w)).toBe(want));

  it.each([
    ['12', 12],
    ['6', 6],
    ['40', 40],
    ['5', null],
    ['41', null],
    ['12.5', null],
    ['abc', null],
    [null, null],
  ])('stored spacing %s reads as %s', (raw, want) => expect(storedDotSpacing(raw)).toBe(want));

  it('steps the spacing by 2 within 6-40', () => {
    expect([stepDotSpacing(6, -1), stepDotSpacing(6, 1), stepDotSpacing(39, 1)]).toEqual([6, 8, 40]);
  });

  it('counts the dots hidden on each side', () => {
    // 20 dots at 10, 30, ..., 390; a 100 px view from 95 shows 110-190.
    expect(hiddenDots(20, 20, 95, 100)).toEqual({ left: 5, right: 10 });
    expect(hiddenDots(3, 20, 0, 100)).toEqual({ left: 0, right: 0 });
  });

  it.each([
    [50, 0, 100, 500, 0],
    [95, 0, 100, 500, 95 - 60],
    [20, 100, 100, 500, 0],
    [105, 100, 100, 500, 65],
    [490, 0, 100, 500, 400],
  ])('focused dot at %i, scroll %i, view %i, track %i -> %i', (dot, scroll, width, track, want) => {
    expect(followScroll(dot, scroll, width, track)).toBe(want);
  });

  it('scrolls by 80 % of the view per arrow, within the track', () => {
    expect(arrowScroll(0, 100, 500, 1)).toBe(80);
    expect(arrowScroll(390, 100, 500, 1)).toBe(400);
    expect(arrowScroll(50, 100, 500, -1)).toBe(0);
  });
});

describe('dropping the selection when the playback moves away', () => {
  const base = {
    name: 'clip@10.00.png',
    shotTime: 10,
    playbackTime: 10,
    currentFileStem: 'clip',
    msSinceSelect: 5000,
    imageSet: false,
  };
  it.each([
    [{}, false],
    [{ playbackTime: 10.5 }, false],
    [{ playbackTime: 10.51 }, true],
    [{ playbackTime: 9.4 }, true],
    [{ currentFileStem: 'other' }, true],
    [{ currentFileStem: 'cli' }, true],
    [{ playbackTime: 30, msSinceSelect: 1199 }, false],
    [{ playbackTime: 30, msSinceSelect: 1200 }, true],
    [{ playbackTime: 30, imageSet: true }, false],
  ])('%o -> %s', (over, want) => expect(shouldDropSelection({ ...base, ...over })).toBe(want));
});
