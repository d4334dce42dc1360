// The settled picture of a paused element: found by waiting animation frames, and kept from a
// background watch after a seek so that a later capture answers at once, unless the element
// changed meanwhile.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { VideoElement, type FrameSource } from './videoElement';

const SRC = 'http://media/stream?path=clip.mp4';

/** Animation frames run only when the test asks. */
let frames: (() => void)[] = [];
const runFrames = async (n: number) => {
  for (let i = 0; i < n; i += 1) {
    const due = frames;
    frames = [];
    for (const f of due) f();
    await Promise.resolve();
    await Promise.resolve();
  }
};

const source: FrameSource = {
  src: () => SRC,
  fps: () => 25,
  rateKnown: () => true,
  variable: () => false,
  setFps: () => {},
};

/** A paused element on a decoded picture at 1.5 s. */
function pausedElement() {
  const el = new EventTarget() as EventTarget & Record<string, unknown>;
  Object.assign(el, { currentTime: 1.5, paused: true, seeking: false, ended: false, readyState: 4, duration: 20 });
  el.getAttribute = (name: string) => (name === 'src' ? SRC : null);
  return el as unknown as HTMLVideoElement & { currentTime: number; seeking: boolean };
}

function attached() {
  const video = new VideoElement(source);
  const el = pausedElement();
  video.attach(el);
  video.applyPending(1);
  return { video, el };
}

/** Whether `settle` answered without an animation frame. */
async function answersAtOnce(video: VideoElement): Promise<boolean> {
  let answered = false;
  const settled = video.settle(5000).then((p) => {
    answered = true;
    return p;
  });
  await Promise.resolve();
  await Promise.resolve();
  const atOnce = answered;
  await runFrames(4);
  expect((await settled)?.exact).toBe(true);
  return atOnce;
}

beforeEach(() => {
  frames = [];
  vi.stubGlobal('requestAnimationFrame', (cb: FrameRequestCallback) => frames.push(() => cb(0)));
});
afterEach(() => vi.unstubAllGlobals());

describe('settled picture', () => {
  it('waits animation frames when no watch has seen the picture settle', async () => {
    const { video } = attached();
    expect(await answersAtOnce(video)).toBe(false);
  });

  it('answers at once once the watch after a seek saw the picture settle', async () => {
    const { video, el } = attached();
    const settled = vi.fn();
    video.onSettled(settled);
    el.dispatchEvent(new Event('seeked'));
    await runFrames(3);
    expect(settled).toHaveBeenCalledWith(el);
    expect(await answersAtOnce(video)).toBe(true);
    // Still so for a second capture on the same picture.
    expect(await answersAtOnce(video)).toBe(true);
  });

  it.each([
    ['a seek started since', (el: ReturnType<typeof pausedElement>) => el.dispatchEvent(new Event('seeking'))],
    ['a new source loads', (el: ReturnType<typeof pausedElement>) => el.dispatchEvent(new Event('loadstart'))],
    ['the time moved without an event', (el: ReturnType<typeof pausedElement>) => (el.currentTime = 1.52)],
  ])('waits again when %s', async (_what, change) => {
    const { video, el } = attached();
    el.dispatchEvent(new Event('seeked'));
    await runFrames(3);
    change(el);
    expect(await answersAtOnce(video)).toBe(false);
  });

  it('keeps nothing when the element changes while the watch waits', async () => {
    const { video, el } = attached();
    el.dispatchEvent(new Event('seeked'));
    await runFrames(1);
    el.dispatchEvent(new Event('play'));
    await runFrames(3);
    expect(await answersAtOnce(video)).toBe(false);
  });
});
