// The player's video element: the time (and playing state) to restore once a new source has
// loaded, and the presented frames, which give the frame-rate estimate and the start of the frame
// on screen.
import { ignoreFailure } from '../../../api/ignoreFailure';
import { nextFps } from './stepping';

export interface Resume {
  time: number;
  play: boolean;
}

export interface FrameSource {
  /** The URL in the element now. */
  src(): string;
  fps(): number;
  /** A new frame-rate estimate. */
  setFps(fps: number): void;
}

export class VideoElement {
  private current: HTMLVideoElement | null = null;
  private pending: Resume | null = null;
  private frameHandle = 0;
  private lastMediaTime = -1;
  /** The media time of the frame last presented by the current source. */
  private presented: { src: string; mediaTime: number } | null = null;

  constructor(private readonly frames: FrameSource) {}

  get el(): HTMLVideoElement | null {
    return this.current;
  }

  attach(el: HTMLVideoElement | null): void {
    const old = this.current;
    if (old && this.frameHandle && 'cancelVideoFrameCallback' in old) old.cancelVideoFrameCallback(this.frameHandle);
    this.frameHandle = 0;
    this.current = el;
    if (el) this.watchFrames();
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

  /**
   * Where the frame shown at element time `time` starts: the presented frame's media time when it
   * belongs to the current source and covers `time` (within 1.5 frames before it), else null.
   */
  shownFrameStart(time: number): number | null {
    const p = this.presented;
    if (!p || p.src !== this.frames.src()) return null;
    const ahead = time - p.mediaTime;
    return ahead >= -1e-6 && ahead < 1.5 / this.frames.fps() ? p.mediaTime : null;
  }

  /** Follows presented frames: the frame-rate estimate and the shown time. */
  private watchFrames(): void {
    const el = this.current;
    if (!el || !('requestVideoFrameCallback' in el)) return;
    const onFrame = (_now: number, meta: VideoFrameCallbackMetadata) => {
      if (this.current !== el) return;
      const delta = meta.mediaTime - this.lastMediaTime;
      if (this.lastMediaTime >= 0) {
        const fps = nextFps(this.frames.fps(), delta);
        if (fps !== this.frames.fps()) this.frames.setFps(fps);
      }
      this.lastMediaTime = meta.mediaTime;
      this.presented = { src: this.frames.src(), mediaTime: meta.mediaTime };
      this.frameHandle = el.requestVideoFrameCallback(onFrame);
    };
    this.frameHandle = el.requestVideoFrameCallback(onFrame);
  }
}
