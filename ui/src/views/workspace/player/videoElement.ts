// The player's video element: the time (and playing state) to restore once a new source has
// loaded, and the frames it paints. Each presented frame (the web view's video-frame callback)
// gives the media time of the picture on screen, which names captures and the frame line, and
// feeds the frame-rate estimate used while the file's own rate is unknown.
import { ignoreFailure } from '../../../api/ignoreFailure';
import { createStore, type Store } from '../../../stores/createStore';
import { frameAt, frameStartOf } from './frameRate';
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

const SETTLE_POLL_MS = 16;
/** Animation frames a paused element's time stays unchanged before its picture counts as settled. */
const SETTLED_FRAMES = 2;
/** How long after a pause the web view may take to start its own seek to the paused position. */
const PAUSE_SETTLE_MS = 800;
/** How long the background watch of a paused element waits for its picture to settle. */
const NOTE_SETTLE_MS = 3000;

export class VideoElement {
  private current: HTMLVideoElement | null = null;
  private pending: Resume | null = null;
  private frameHandle = 0;
  private lastMediaTime = -1;
  private lastPresentedFrames = -1;
  /** The source whose start (the time waiting for it) was applied. */
  private startedSrc: string | null = null;
  /** When the element last paused (performance time). */
  private pausedAt = -Infinity;
  /** Whether a seek started since the last pause. */
  private seekSincePause = true;
  /** Counts the element's changes of picture or state (seeks, pauses, plays, new sources). */
  private changes = 0;
  /** A settled picture found after the last change: the element, its source, its time and the change count then. */
  private settledSeen: { el: HTMLVideoElement; src: string; time: number; changes: number } | null = null;
  /** The media time of the painted frame (null while none is known), for the frame line. */
  readonly painted: Store<number | null> = createStore<number | null>(null);
  private readonly settledListeners = new Set<(el: HTMLVideoElement) => void>();

  constructor(private readonly frames: FrameSource) {}

  get el(): HTMLVideoElement | null {
    return this.current;
  }

  attach(el: HTMLVideoElement | null): void {
    const old = this.current;
    if (old && this.frameHandle && 'cancelVideoFrameCallback' in old) old.cancelVideoFrameCallback(this.frameHandle);
    this.frameHandle = 0;
    this.current = el;
    this.painted.set(null);
    if (!el) return;
    el.addEventListener('seeking', () => (this.seekSincePause = true));
    el.addEventListener('pause', () => {
      this.pausedAt = performance.now();
      this.seekSincePause = false;
      setTimeout(() => this.showPausedTime(el), PAUSE_SETTLE_MS);
    });
    for (const type of ['seeking', 'seeked', 'pause', 'play', 'emptied', 'loadstart', 'loadeddata', 'waiting']) {
      el.addEventListener(type, () => {
        this.changes += 1;
        if (type === 'seeked' || type === 'pause' || type === 'loadeddata') void this.noteSettled(el);
      });
    }
    this.watchFrames();
  }

  /** Calls `fn` with the element whenever the background watch found a paused picture settled; returns the unsubscribe. */
  onSettled(fn: (el: HTMLVideoElement) => void): () => void {
    this.settledListeners.add(fn);
    return () => {
      this.settledListeners.delete(fn);
    };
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
    if (!el) return;
    this.startedSrc = el.getAttribute('src');
    const pending = this.pending;
    if (!pending) return;
    this.pending = null;
    const d = Number.isFinite(el.duration) ? el.duration : pending.time;
    el.currentTime = Math.min(Math.max(0, pending.time), d);
    el.playbackRate = rate;
    if (pending.play) void ignoreFailure(el.play(), 'the browser may refuse to play; the play button stays');
  }

  /**
   * The picture a settled, paused element shows: the frame covering its time. (The media time the
   * web view reports for presented frames is not used: in files whose edit list shifts their
   * timestamps it is off by the shift.)
   */
  private settledPicture(el: HTMLVideoElement): Painted {
    const t = el.currentTime;
    if (!this.frames.rateKnown() || this.frames.variable()) return { mediaTime: t, exact: false };
    const fps = this.frames.fps();
    return { mediaTime: frameStartOf(frameAt(t, fps), fps), exact: true };
  }

  /**
   * Whether a pause has settled. The web view usually moves a paused element to where its pipeline
   * stopped with a seek of its own; when it does not, its picture can be frames away from its time,
   * and the element is sent to its own time (showPausedTime) so that the two agree.
   */
  private pauseSettled(): boolean {
    return this.seekSincePause || performance.now() - this.pausedAt > PAUSE_SETTLE_MS + 100;
  }

  private showPausedTime(el: HTMLVideoElement): void {
    if (el !== this.current || !el.paused || el.ended || el.seeking || this.seekSincePause) return;
    const fps = this.frames.fps();
    el.currentTime =
      this.frames.rateKnown() && !this.frames.variable()
        ? frameStartOf(frameAt(el.currentTime, fps) + 0.5, fps)
        : el.currentTime;
  }

  /**
   * Waits until the element shows a settled picture (the source of the current file loaded and
   * started where it was asked to, no seek running, the current frame decoded, and a paused
   * element's time unchanged over two animation frames, so that the picture has been painted, and
   * a recent pause settled) and answers it, or null after `timeoutMs`. A paused element on the
   * picture the background watch found settled, unchanged since, answers at once.
   */
  async settle(timeoutMs: number): Promise<Painted | null> {
    const el = this.current;
    if (el && this.stillSettled(el)) return this.settledPicture(el);
    return this.waitSettled(timeoutMs);
  }

  /** Whether the element is ready on the picture found settled after its last change, with nothing changed since. */
  private stillSettled(el: HTMLVideoElement): boolean {
    const seen = this.settledSeen;
    const src = this.frames.src();
    return (
      seen !== null &&
      seen.el === el &&
      seen.changes === this.changes &&
      seen.src === src &&
      el.getAttribute('src') === src &&
      this.startedSrc === src &&
      el.paused &&
      !el.seeking &&
      el.readyState >= 2 &&
      el.currentTime === seen.time &&
      this.pauseSettled()
    );
  }

  /**
   * After a seek, a pause or new data of a paused element: waits in the background until its
   * picture settles, as a capture would, and keeps what it found, so that a capture taken later
   * (the element unchanged) need not wait the animation frames again.
   */
  private async noteSettled(el: HTMLVideoElement): Promise<void> {
    const changes = this.changes;
    // A later change starts a watch of its own: this one ends.
    const found = await this.waitSettled(NOTE_SETTLE_MS, () => changes !== this.changes);
    if (found && el === this.current && el.paused && changes === this.changes) {
      this.settledSeen = { el, src: this.frames.src(), time: el.currentTime, changes };
      for (const fn of [...this.settledListeners]) fn(el);
    }
  }

  /** The settled picture, or null after `timeoutMs` or once `abandoned` answers true. */
  private async waitSettled(timeoutMs: number, abandoned = () => false): Promise<Painted | null> {
    const end = performance.now() + timeoutMs;
    let stable = 0;
    let last = Number.NaN;
    for (;;) {
      const el = this.current;
      if (!el || abandoned()) return null;
      const src = this.frames.src();
      const ready = this.startedSrc === src && el.getAttribute('src') === src && !el.seeking && el.readyState >= 2;
      stable = ready && el.currentTime === last ? stable + 1 : 0;
      last = el.currentTime;
      if (ready && (!el.paused || (stable >= SETTLED_FRAMES && this.pauseSettled()))) return this.settledPicture(el);
      if (performance.now() > end) return null;
      await new Promise<void>((r) => (ready ? requestAnimationFrame(() => r()) : setTimeout(r, SETTLE_POLL_MS)));
    }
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
      this.painted.set(meta.mediaTime);
      this.frameHandle = el.requestVideoFrameCallback(onFrame);
    };
    this.frameHandle = el.requestVideoFrameCallback(onFrame);
  }
}
