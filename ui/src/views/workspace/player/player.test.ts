import { describe, expect, it } from 'vitest';
import { grabTime } from './capture';
import { keyAction, type KeyInput } from './keymap';
import { fileStem, shotFileName, thumbSize } from './shotNaming';
import { nextFps, parseStepCount, stepSeconds, zoomBy } from './stepping';
import { remainText } from './timeFormat';
import { buildTimeline, clipStart, fileDurations, locate, seams, stepSpot } from './timeline';

describe('timeline', () => {
  const tl = buildTimeline([10, 5, 8]);

  it('is seamless only with more than one file, every duration known and a positive total', () => {
    expect(tl).toMatchObject({ offsets: [0, 10, 15], total: 23, seamless: true });
    expect(buildTimeline([10]).seamless).toBe(false);
    expect(buildTimeline([10, null, 8]).seamless).toBe(false);
    expect(seams(buildTimeline([10, null]))).toEqual([]);
    expect(seams(tl)).toEqual([
      { at: 10, from: 0, to: 1 },
      { at: 15, from: 1, to: 2 },
    ]);
  });

  it('takes the element duration, then the measured one, then the stored one', () => {
    const measured = new Map([['b', 4]]);
    const stored = (p: string) => ({ a: 9, b: 7, c: 0 })[p];
    expect(fileDurations({ files: ['a', 'b', 'c'], currentPath: 'a', elementDuration: 10, measured, stored })).toEqual([
      10,
      4,
      null,
    ]);
    expect(fileDurations({ files: ['a', 'b'], currentPath: 'a', elementDuration: NaN, measured, stored })).toEqual([
      9, 4,
    ]);
  });

  it.each([
    [-3, 0, 0],
    [0, 0, 0],
    [9.99, 0, 9.99],
    [10, 1, 0],
    [14, 1, 4],
    [23, 2, 8],
    [99, 2, 8],
  ])('locates logical %s in file %s at %s', (t, index, local) => {
    const spot = locate(tl, t);
    expect(spot.index).toBe(index);
    expect(spot.local).toBeCloseTo(local, 9);
  });

  it.each([
    ['one second back at 0.3 s into file 2', 1, 0.3, -1, 0, 9.3],
    ['back across two files', 2, 0.5, -6, 0, 9.5],
    ['back past the start stops at 0', 0, 0.4, -1, 0, 0],
    ['forward inside a file', 0, 2, 1, 0, 3],
    ['forward past the end moves on', 0, 9.6, 1, 1, 0.6],
    ['forward within half a step of the end lands at the next start', 0, 8.6, 1, 1, 0],
    ['forward past the last stops at its end', 2, 7.5, 5, 2, 8],
    ['one frame forward at the last frame of a file', 0, 10 - 1 / 30, 1 / 30, 1, 0],
  ])('%s', (_name, index, local, d, wantIndex, wantLocal) => {
    const spot = stepSpot(tl, index, local, d, 0);
    expect(spot.index).toBe(wantIndex);
    expect(spot.local).toBeCloseTo(wantLocal, 9);
  });

  it('clamps to the file when the timeline is not seamless', () => {
    const single = buildTimeline([null, 5]);
    expect(stepSpot(single, 0, 0.3, -1, 12)).toEqual({ index: 0, local: 0 });
    expect(stepSpot(single, 0, 11.5, 1, 12)).toEqual({ index: 0, local: 12 });
    expect(stepSpot(single, 1, 4.5, 1, 0)).toEqual({ index: 1, local: 5 });
  });

  it.each([
    ['just past a seam goes to the previous file', 1, 0.04, 0],
    ['later in the file goes to its start', 1, 0.2, 1],
    ['the first file goes to 0', 0, 0.01, 0],
  ])('clip start: %s', (_name, index, local, want) => {
    expect(clipStart(tl, index, local)).toEqual({ index: want, local: 0 });
  });
});

describe('stepping', () => {
  it.each([
    ['0', 1],
    ['250', 100],
    ['', 1],
    ['a7b', 7],
    ['1234', 100],
    ['05', 5],
  ])('the count field turns %j into %s', (text, want) => expect(parseStepCount(text)).toBe(want));

  it('steps frames at the estimate and seconds as they are', () => {
    expect(stepSeconds(3, 'frames', 25)).toBeCloseTo(0.12, 9);
    expect(stepSeconds(3, 'seconds', 25)).toBe(3);
  });

  it('moves the estimate towards 1/Δ only for 0 < Δ < 1', () => {
    expect(nextFps(30, 0.04)).toBeCloseTo(29.5, 9);
    expect(nextFps(30, 0)).toBe(30);
    expect(nextFps(30, 1)).toBe(30);
  });

  it('zooms by 1.25 within 0.5-10', () => {
    expect(zoomBy(1, 1)).toBe(1.25);
    expect(zoomBy(0.55, -1)).toBe(0.5);
    expect(zoomBy(9, 1)).toBe(10);
  });
});

describe('time texts', () => {
  it.each([
    [59.4, 'player.remain.secs', { secs: '59' }],
    [59.6, 'player.remain.mins', { mins: '1', secs: '0' }],
    [125, 'player.remain.mins', { mins: '2', secs: '5' }],
    [-3, 'player.remain.secs', { secs: '0' }],
  ])('remaining %s s', (secs, key, params) => expect(remainText(secs)).toEqual({ key, params }));
});

describe('shot names', () => {
  it.each([
    ['/v/clip.mp4', 83.456, 'clip@83.46.png'],
    ['/v/clip.mp4', 0, 'clip@0.00.png'],
    ['/v/a.b.mkv', 1.5, 'a.b@1.50.png'],
    ['C:\\v\\Film 1.MOV', 12, 'Film 1@12.00.png'],
    ['/v/.hidden', 2, '.hidden@2.00.png'],
  ])('%s at %s is %s', (path, t, want) => expect(shotFileName(path, t)).toBe(want));

  it('takes the stem without the last extension', () => expect(fileStem('/x/y/clip.part.mp4')).toBe('clip.part'));

  it.each([
    [1920, 1080, 270],
    [320, 240, 360],
    [1000, 1, 1],
    [0, 0, 1],
  ])('a %sx%s frame has a 480 x %s thumbnail', (w, h, want) =>
    expect(thumbSize(w, h)).toEqual({ width: 480, height: want }),
  );
});

describe('keyboard', () => {
  const key = (k: string, more: Partial<KeyInput> = {}): KeyInput => ({
    key: k,
    shiftKey: false,
    ctrlKey: false,
    metaKey: false,
    altKey: false,
    isComposing: false,
    target: 'BODY',
    ...more,
  });
  const ctx = { presenting: false, imageSet: false, endedOpen: false, focusOnControl: false };

  it.each([
    ['Space plays', key(' '), ctx, { kind: 'playPause' }],
    ['Enter captures', key('Enter'), ctx, { kind: 'capture' }],
    ['Enter confirms the ended dialog', key('Enter'), { ...ctx, endedOpen: true }, { kind: 'endedConfirm' }],
    ['Enter on a dialog button is the button', key('Enter'), { ...ctx, endedOpen: true, focusOnControl: true }, null],
    ['presenting: Enter refuses', key('Enter'), { ...ctx, presenting: true }, { kind: 'refuse' }],
    ['presenting: Space still plays', key(' '), { ...ctx, presenting: true }, { kind: 'playPause' }],
    ['presenting: a tag key refuses', key('3'), { ...ctx, presenting: true }, { kind: 'refuse' }],
    ['presenting: Backspace refuses', key('Backspace'), { ...ctx, presenting: true }, { kind: 'refuse' }],
    ['a tag key', key('3'), ctx, { kind: 'tag', n: 3 }],
    ['a tag key with Control is not', key('3', { ctrlKey: true }), ctx, null],
    ['a tag key while composing is not', key('3', { isComposing: true }), ctx, null],
    ['0 is no tag key', key('0'), ctx, null],
    ['f toggles fullscreen', key('F'), ctx, { kind: 'fullscreen' }],
    ['Escape leaves it', key('Escape'), ctx, { kind: 'leaveFullscreen' }],
    ['Tab switches the capture mode', key('Tab'), ctx, { kind: 'captureMode' }],
    ['Tab does nothing for image sets', key('Tab'), { ...ctx, imageSet: true }, null],
    ['ArrowRight steps', key('ArrowRight'), ctx, { kind: 'step', dir: 1, oneFrame: false }],
    [
      'Shift+ArrowRight is one frame',
      key('ArrowRight', { shiftKey: true }),
      ctx,
      { kind: 'step', dir: 1, oneFrame: true },
    ],
    ['"。" steps forward', key('。'), ctx, { kind: 'step', dir: 1, oneFrame: false }],
    ['"<" steps back', key('<', { shiftKey: true }), ctx, { kind: 'step', dir: -1, oneFrame: false }],
    [
      'Shift+ArrowLeft is one frame back',
      key('ArrowLeft', { shiftKey: true }),
      ctx,
      { kind: 'step', dir: -1, oneFrame: true },
    ],
    ['"，" steps back', key('，'), ctx, { kind: 'step', dir: -1, oneFrame: false }],
    ["keys in a field are the field's", key(' ', { target: 'INPUT' }), ctx, null],
    ["keys in a select are the select's", key('ArrowRight', { target: 'SELECT' }), ctx, null],
  ])('%s', (_name, input, context, want) => expect(keyAction(input, context)).toEqual(want));
});

describe('the ffmpeg grab time', () => {
  it.each([
    ['no frame start known: the element time', { mediaTime: 6.1, exact: false }, 6.1],
    ['the painted frame: just before its start', { mediaTime: 6.08, exact: true }, 6.0795],
    ['a frame at 0 stays at 0', { mediaTime: 0, exact: true }, 0],
  ])('%s', (_name, painted, want) => expect(grabTime(painted)).toBeCloseTo(want, 9));
});
