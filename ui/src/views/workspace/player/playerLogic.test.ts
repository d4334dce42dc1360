// Tables of the player's decisions: how a file plays, what a copy records, the dialogs'
// transitions, moving on a sequence and the remembered position.
import { describe, expect, it } from 'vitest';
import { emptyProjectView, type ProjectView, type VideoView } from '../../../stores/projectView';
import { clipsWithoutCopy, copyRecord, playbackPlan, presetOf, progressOf } from './playbackChoice';
import * as dialogs from './playerDialogs';
import { clipEndTarget, fileAfterEnd, imageStepTarget, logicalOf, placeOf, seekSpot, stepTarget } from './playerMotion';
import { initialSnapshot, type PlayerSnapshot } from './playerState';
import { positionToStore, selectStart, storedStart } from './positionMemory';

const video = (id: string, files: string[], over: Partial<VideoView> = {}): VideoView => ({
  id,
  kind: 'video',
  path: files[0],
  name: id,
  files,
  filesMeta: {},
  fileIds: {},
  position: 0,
  addedMs: 0,
  done: false,
  ...over,
});
/** Three clips of 10, 5 and 8 s stored on the video, so that it plays as one timeline. */
const seq = video('v1', ['/a.mp4', '/b.mp4', '/c.mp4'], {
  filesMeta: { '/a.mp4': { duration: 10 }, '/b.mp4': { duration: 5 }, '/c.mp4': { duration: 8 } },
});
const single = video('v2', ['/d.mp4']);
const project: ProjectView = { ...emptyProjectView(), id: 'p1', videos: [seq, single] };
const snap = (over: Partial<PlayerSnapshot> = {}): PlayerSnapshot => ({
  ...initialSnapshot(project, 'single'),
  video: seq,
  currentPath: '/a.mp4',
  ...over,
});

describe('playback choice', () => {
  it.each([
    ['an image set', { imageSet: true, ffmpeg: '/ff' }, 'remux', { kind: 'images' }],
    ['no ffmpeg', { imageSet: false, ffmpeg: null }, undefined, { kind: 'direct' }],
    ['ffmpeg, not probed yet', { imageSet: false, ffmpeg: '/ff' }, undefined, { kind: 'probe' }],
    ['a direct probe', { imageSet: false, ffmpeg: '/ff' }, 'direct', { kind: 'direct' }],
    ['an unknown probe', { imageSet: false, ffmpeg: '/ff' }, 'odd', { kind: 'direct' }],
    [
      'a remux probe',
      { imageSet: false, ffmpeg: '/ff' },
      'remux',
      { kind: 'prepare', opts: { quiet: true, processing: 'remux', withoutHevc: false } },
    ],
    ['a transcode probe', { imageSet: false, ffmpeg: '/ff' }, 'transcode', { kind: 'confirm' }],
  ])('%s plans %j', (_name, s, probed, want) => {
    expect(playbackPlan(s, probed)).toEqual(want);
  });

  it('reads the core answers and events', () => {
    expect([presetOf('auto', 'low'), presetOf('high', 'low')]).toEqual(['low', 'high']);
    expect(progressOf({ kind: 'remux', percent: 40, remainingSecs: '12' })).toEqual({
      kind: 'remux',
      percent: 40,
      remainingSecs: 12,
    });
    expect(progressOf({ percent: 'x' })).toBeNull();
  });

  it('records a copy on its file only when the core made one, and lists the clips still without', () => {
    expect(copyRecord('/a.mp4', '/a.mp4', 'a.mp4', 'remux', 5)).toBeNull();
    expect(copyRecord('/a.mp4', '/cache/a.mp4', 'cache/a.mp4', 'remux', 5)).toEqual({
      '/a.mp4': { transcodedPath: 'cache/a.mp4', transcodedMs: 5, actualProcessing: 'remux' },
    });
    expect(clipsWithoutCopy({ ...seq, filesMeta: { '/b.mp4': { transcodedPath: 'x' } } })).toEqual([
      '/a.mp4',
      '/c.mp4',
    ]);
  });
});

describe('dialog transitions', () => {
  const transcode = { quiet: true, processing: 'transcode', withoutHevc: false };
  const convert = { quiet: false, processing: 'transcode', withoutHevc: true };

  it.each([
    [
      'confirm transcode',
      () => dialogs.confirmTranscode(snap({ dialog: { kind: 'confirm', path: '/b.mp4' } })),
      { kind: 'prepare', path: '/b.mp4', opts: transcode },
    ],
    [
      'convert after a decode failure',
      () => dialogs.convertAfterDecodeFailure(snap({ dialog: { kind: 'decode', path: '/b.mp4' } })),
      { kind: 'prepare', path: '/b.mp4', opts: convert },
    ],
    [
      'fix the black screen of one clip',
      () => dialogs.fixBlackScreen(snap(), 'low', false),
      { kind: 'prepare', path: '/a.mp4', opts: { ...convert, preset: 'low' } },
    ],
    [
      'fix the black screen of all clips',
      () => dialogs.fixBlackScreen(snap(), 'low', true),
      { kind: 'prepareAll', preset: 'low' },
    ],
    [
      'confirm the end of a video with a next one',
      () => dialogs.confirmEnded(snap(), project),
      { kind: 'finish', path: '/a.mp4', next: '/d.mp4' },
    ],
    [
      'confirm the end of the last video',
      () => dialogs.confirmEnded(snap({ video: single, currentPath: '/d.mp4' }), project),
      { kind: 'finish', path: '/d.mp4', next: null },
    ],
    ['confirm the end without a video', () => dialogs.confirmEnded(snap({ video: null }), project), null],
    ['relocate a missing file', () => dialogs.relocateMissing(), { kind: 'gotoSettings' }],
  ])('%s closes the dialog and sets off %j', (_name, run, effect) => {
    expect(run()).toEqual({ patch: { dialog: null }, effect });
  });

  it('a transition of a dialog that is not open does nothing', () => {
    expect(dialogs.confirmTranscode(snap({ dialog: { kind: 'decode', path: '/a.mp4' } }))).toBeNull();
    expect(dialogs.convertAfterDecodeFailure(snap())).toBeNull();
    expect(dialogs.deleteMissing(snap({ dialog: { kind: 'confirm', path: '/a.mp4' } }))).toBeNull();
  });

  it.each([
    ['the shown video', seq, '/a.mp4', '/b.mp4', true],
    ['another video', seq, '/a.mp4', '/d.mp4', false],
    ['any video while nothing shows', null, '', '/d.mp4', true],
  ])('deleting a missing file of %s empties the player: %s', (_name, shown, current, missing, clear) => {
    const step = dialogs.deleteMissing(
      snap({ video: shown, currentPath: current, dialog: { kind: 'missing', path: missing } }),
    );
    expect(step?.effect).toEqual({ kind: 'remove', path: missing, clear });
  });

  it('names the ended video and says whether it is the last; a decode failure needs code 3 or 4 of a suspect file', () => {
    expect(dialogs.endedDialog(seq, project)).toEqual({ kind: 'ended', name: 'v1', last: false });
    expect(dialogs.endedDialog({ ...single, name: '' }, project)).toEqual({ kind: 'ended', name: 'd.mp4', last: true });
    expect([
      dialogs.decodeFailed(3, true),
      dialogs.decodeFailed(4, true),
      dialogs.decodeFailed(2, true),
      dialogs.decodeFailed(4, false),
    ]).toEqual([true, true, false, false]);
  });
});

describe('moving on a sequence', () => {
  it.each([
    ['seek into the second clip', () => seekSpot(snap(), placeOf(snap(), 3), 12), { index: 1, local: 2 }],
    [
      'seek a single file clamps to its duration',
      () =>
        seekSpot(
          snap({ video: single, currentPath: '/d.mp4', duration: 6 }),
          placeOf(snap({ video: single, currentPath: '/d.mp4' }), 0),
          9,
        ),
      { index: 0, local: 6 },
    ],
    [
      'a one-second step back from 0.5 s into the second clip',
      () => stepTarget(snap({ currentPath: '/b.mp4' }), placeOf(snap({ currentPath: '/b.mp4' }), 0.5), -1, false, null),
      { index: 0, local: 9.5 },
    ],
    [
      'a frame step at 30 fps lands in the middle of the next frame',
      () => stepTarget(snap(), placeOf(snap(), 1), 1, true, null),
      { index: 0, local: 31.5 / 30 },
    ],
  ])('%s', (_name, run, want) => {
    const spot = run();
    expect(spot.index).toBe(want.index);
    expect(spot.local).toBeCloseTo(want.local, 9);
  });

  it('the end of a clip ends the video only on the last clip; a seamless clip plays on into the next', () => {
    expect(clipEndTarget(snap(), placeOf(snap(), 1))).toEqual({ spot: { index: 0, local: 10 }, ended: false });
    expect(clipEndTarget(snap({ currentPath: '/c.mp4' }), placeOf(snap({ currentPath: '/c.mp4' }), 1)).ended).toBe(
      true,
    );
    expect([
      fileAfterEnd(snap()),
      fileAfterEnd(snap({ currentPath: '/c.mp4' })),
      fileAfterEnd(snap({ video: single, currentPath: '/d.mp4' })),
    ]).toEqual(['/b.mp4', null, null]);
    expect([imageStepTarget(snap(), 1), imageStepTarget(snap(), -1)]).toEqual(['/b.mp4', undefined]);
    expect(logicalOf(snap({ currentPath: '/c.mp4', time: 2 }))).toBe(17);
  });
});

describe('position memory', () => {
  it('a stored position of a sequence names a file and a time in it', () => {
    expect(storedStart({ ...seq, position: 12 }, '/a.mp4', new Map())).toEqual({ file: '/b.mp4', at: 2 });
    expect(storedStart({ ...single, position: 12 }, '/d.mp4', new Map())).toEqual({ file: '/d.mp4', at: 12 });
  });

  it.each([
    ['a time asked for', seq, '/d.mp4', 4, { ...single, position: 7 }, { file: '/d.mp4', at: 4 }],
    ['another video with a position', seq, '/d.mp4', undefined, { ...single, position: 7 }, { file: '/d.mp4', at: 7 }],
    ['the same video', seq, '/b.mp4', undefined, { ...seq, position: 12 }, { file: '/b.mp4', at: 0 }],
    ['a video without a position', seq, '/d.mp4', undefined, single, { file: '/d.mp4', at: 0 }],
  ])('selecting with %s starts at %j', (_name, shown, path, at, target, want) => {
    expect(selectStart(snap({ video: shown }), target, path, at)).toEqual(want);
  });

  it.each([
    ['a new time on the second clip', '/b.mp4', 2, 0, 12],
    ['the stored time again', '/a.mp4', 3, 3, null],
    ['time 0', '/a.mp4', 0, 5, null],
  ])('stores %s as %s', (_name, current, time, stored, want) => {
    expect(positionToStore(snap({ currentPath: current, video: { ...seq, position: stored } }), time)).toBe(want);
  });
});
