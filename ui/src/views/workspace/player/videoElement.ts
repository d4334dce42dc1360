// The player's video element: the time (and playing state) to restore once a new source has
// loaded, and the frames it paints. Each presented frame (the web view's video-frame callback)
// gives the media time of the picture on screen, which names captures and the frame line, and
// feeds the frame-rate estimate used while the file's own rate is unknown. Seeks are counted so
// that a frame presented before the last seek ended is never taken for the settled picture.
import { ignoreFailure } from '../../../api/ignoreFailure';
import { createStore, type Store } from '../../../stores/createStore';
import { frameAt, frameOfStart, frameStartOf } from './frameRate';
import { nextFps } from './stepping';

export interface Resume {
  time: number;
  play: boolean;
}

export interface FrameSource {
  /** The URL in the element now. */
  src(): string;
  /** The rate in use for the current file. */
  fps(): number;
  /** Whether that rate is the file's own (from the probe) rather than the estimate. */
  rateKnown(): boolean;
  /** Whether the current file has a variable rate. */
  variable(): boolean;
  /** A new frame-rate estimate. */
  setFps(fps: number): void;
}

/**
 * The picture on screen: the media time it starts at (`exact`: reported by the web view or found
 * from the file's rate), else the element's time.
 */
export interface Painted {
  mediaTime: number;
  exact: boolean;
}

interface Presented {
  src: string;
  mediaTime: number;
  /** Seeks ended before the frame was presented. */
  seeks: number;
}

/** A picture drawn while it was the one presented. */
export interface DrawnFrame<T> {
  value: T;
  painted: Painted;
}

const SETTLE_POLL_MS = 16;
/** Animation frames after a settled seek without a reported frame before the element's time is taken. */
const UNREPORTED_FRAMES = 6;

export class VideoElement {
  private current: HTMLVideoElement | null = null;
  private pending: Resume | null = null;
  private frameHandle = 0;
  private lastMediaTime = -1;
  private lastPresentedFrames = -1;
  private presented: Presented | null = null;
  private seeks = 0;
  private detach: (() => void) | null = null;
  /** The media time of the painted frame (null while none is known), for the frame line. */
  readonly painted: Store<number | null> = createStore<number | null>(null);

  constructor(private readonly frames: FrameSource) {}

  get el(): HTMLVideoElement | null {
    return this.current;
  }

  get reportsFrames(): boolean {
    return !!this.current && 'requestVideoFrameCallback' in this.current;
  }

  attach(el: HTMLVideoElement | null): void {
    const old = this.current;
    if (old && this.frameHandle && 'cancelVideoFrameCallback' in old) old.cancelVideoFrameCallback(this.frameHandle);
    this.detach?.();
    this.detach = null;
    this.frameHandle = 0;
    this.current = el;
    this.presented = null;
    this.painted.set(null);
    if (!el) return;
    const seeked = () => (this.seeks += 1);
    el.addEventListener('seeked', seeked);
    this.detach = () => el.removeEventListener('seeked', seeked);
    this.watchFrames();
  }

  /** A new source will show: it starts at `time` (and plays when asked); the frame rate is measured again. */
  expect(resume: Resume): void {
    this.pending = resume;
    this.lastMediaTime = -1;
  }

  /** Keeps where the element is (a time above 0, else the time already waiting) for the next source. */
  keepPlace(): void {
    const el = this.current;
    if (el) this.pending = { time: el.currentTime > 0 ? el.currentTime : (this.pending?.time ?? 0), play: !el.paused };
  }

  /** Keeps the element's time as it is, even 0, for the next source. */
  keepTime(): void {
    const el = this.current;
    if (el) this.pending = { time: el.currentTime, play: !el.paused };
  }

  /** The loaded source starts where it was asked to: the time clamped to its duration, at `rate`. */
  applyPending(rate: number): void {
    const el = this.current;
    const pending = this.pending;
    if (!el || !pending) return;
    this.pending = null;
    const d = Number.isFinite(el.duration) ? el.duration : pending.time;
    el.currentTime = Math.min(Math.max(0, pending.time), d);
    el.playbackRate = rate;
    if (pending.play) void ignoreFailure(el.play(), 'the browser may refuse to play; the play button stays');
  }

  /** The frame presented by the current source after the last seek ended, or null. */
  private freshPresented(): Presented | null {
    const p = this.presented;
    return p && p.src === this.frames.src() && p.seeks === this.seeks ? p : null;
  }

  /**
   * The picture a paused, settled element shows: the reported frame when it is fresh and covers the
   * element's time, else (a constant rate) the start of the frame covering the element's time.
   */
  private settledPicture(el: HTMLVideoElement): Painted {
    const p = this.freshPresented();
    const fps = this.frames.fps();
    const known = this.frames.rateKnown();
    if (p && (!known || this.frames.variable() || frameOfStart(p.mediaTime, fps) === frameAt(el.currentTime, fps)))
      return { mediaTime: p.mediaTime, exact: true };
    if (!known) return { mediaTime: el.currentTime, exact: false };
    return { mediaTime: frameStartOf(frameAt(el.currentTime, fps), fps), exact: true };
  }

  /**
   * Waits until the element shows a settled picture (no seek running, the current frame decoded and
   * presented after the last seek ended, the source of the current file loaded and started where it
   * was asked to) and answers it, or null after `timeoutMs`. A web view that
   * reports no presented frames settles a few animation frames after the seek ended.
   */
  async settle(timeoutMs: number): Promise<Painted | null> {
    const end = performance.now() + timeoutMs;
    let quietFrames = 0;
    for (;;) {
      const el = this.current;
      if (!el) return null;
      const ready = !this.pending && el.src === this.frames.src() && !el.seeking && el.readyState >= 2;
      if (ready) {
        const p = this.freshPresented();
        if (p || quietFrames >= UNREPORTED_FRAMES) return this.settledPicture(el);
        quietFrames += 1;
      } else quietFrames = 0;
      if (performance.now() > end) return null;
      await new Promise<void>((r) => (ready ? requestAnimationFrame(() => r()) : setTimeout(r, SETTLE_POLL_MS)));
    }
  }

  /**
   * Draws the next frame the playing element presents, inside the web view's report of it, so that
   * the picture and its media time belong together; null after `timeoutMs` or without reports.
   */
  drawPresented<T>(draw: (el: HTMLVideoElement) => T, timeoutMs: number): Promise<DrawnFrame<T> | null> {
    const el = this.current;
    if (!el || !this.reportsFrames) return Promise.resolve(null);
    return new Promise((resolve) => {
      const timer = setTimeout(() => {
        el.cancelVideoFrameCallback(handle);
        resolve(null);
      }, timeoutMs);
      const handle = el.requestVideoFrameCallback((_now, meta) => {
        clearTimeout(timer);
        try {
          resolve({ value: draw(el), painted: { mediaTime: meta.mediaTime, exact: true } });
        } catch {
          resolve(null);
        }
      });
    });
  }

  /**
   * After a pause: the element's time is moved into the frame on screen (the middle of it at a
   * constant rate), so that the time, the frame line, a step and a capture all start from the
   * picture the user stopped at. Nothing happens at the end of the media or while a seek runs.
   */
  holdPainted(): void {
    const el = this.current;
    const p = this.freshPresented();
    if (!el || !p || el.ended || el.seeking || !el.paused) return;
    const fps = this.frames.fps();
    const target = this.frames.variable()
      ? p.mediaTime + 0.001
      : frameStartOf(frameOfStart(p.mediaTime, fps) + 0.5, fps);
    if (Math.abs(el.currentTime - target) > 0.25 / fps) el.currentTime = target;
  }

  /** Follows presented frames: the frame-rate estimate and the painted frame. */
  private watchFrames(): void {
    const el = this.current;
    if (!el || !('requestVideoFrameCallback' in el)) return;
    const onFrame = (_now: number, meta: VideoFrameCallbackMetadata) => {
      if (this.current !== el) return;
      const delta = meta.mediaTime - this.lastMediaTime;
      // Only two frames presented one after the other measure a frame's length.
      const next = meta.presentedFrames === this.lastPresentedFrames + 1;
      if (this.lastMediaTime >= 0 && next && !this.frames.rateKnown() && !el.seeking) {
        const fps = nextFps(this.frames.fps(), delta);
        if (fps !== this.frames.fps()) this.frames.setFps(fps);
      }
      this.lastMediaTime = meta.mediaTime;
      this.lastPresentedFrames = meta.presentedFrames;
      this.presented = { src: this.frames.src(), mediaTime: meta.mediaTime, seeks: this.seeks };
      this.painted.set(meta.mediaTime);
      this.frameHandle = el.requestVideoFrameCallback(onFrame);
    };
    this.frameHandle = el.requestVideoFrameCallback(onFrame);
  }
}
