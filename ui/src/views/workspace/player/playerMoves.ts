// Moving the player: seeking a logical time, stepping (frames, seconds, images), the clip's start
// and end, the file after a seam, play and pause. Where to go comes from playerMotion; a spot in
// another file is reached by selecting that file.
import { ignoreFailure } from '../../../api/ignoreFailure';
import * as motion from './playerMotion';
import type { PlayerSnapshot } from './playerState';
import type { Spot } from './timeline';
import type { VideoElement } from './videoElement';

export interface MoveHost {
  readonly state: PlayerSnapshot;
  readonly video: VideoElement;
  set(patch: Partial<PlayerSnapshot>): void;
  select(path: string, opts: { at?: number; play?: boolean }): Promise<void>;
  hideHint(): void;
  /** Opens the ended dialog of the current video. */
  openEnded(): void;
  /** Resolves once the file's own frame rate is known, its probe failed, or the time passed. */
  rateSettled(file: string, timeoutMs: number): Promise<void>;
}

/** How long a frame step waits for the probe to name the file's frame rate. */
export const RATE_WAIT_MS = 3000;

export class PlayerMoves {
  constructor(private readonly host: MoveHost) {}

  private place = () => motion.placeOf(this.host.state, this.host.video.el?.currentTime ?? this.host.state.time);
  private playing = () => !!this.host.video.el && !this.host.video.el.paused;

  private goSpot(spot: Spot): void {
    const { host } = this;
    const file = host.state.video?.files[spot.index];
    if (file && file !== host.state.currentPath)
      return void host.select(file, { at: spot.local, play: this.playing() });
    if (host.video.el) host.video.el.currentTime = spot.local;
    host.set({ time: spot.local, ended: false });
  }

  seekLogical(t: number): void {
    this.goSpot(motion.seekSpot(this.host.state, this.place(), t));
  }

  /**
   * Steps by the step setting, or one frame. A step counted in frames waits until the probe has
   * named the file's frame rate (steps pressed meanwhile follow in order), so that one frame is
   * one of the file's frames and not one at the estimate.
   */
  step(dir: 1 | -1, oneFrame = false): void {
    const { host } = this;
    host.hideHint();
    const s = host.state;
    if (s.imageSet) {
      const next = motion.imageStepTarget(s, dir);
      if (next) void host.select(next, { at: 0 });
      return;
    }
    const inFrames = oneFrame || s.stepUnit === 'frames';
    if (!inFrames || (s.rateKnown && !this.waiting)) return this.stepNow(dir, oneFrame);
    const settled = this.waiting ?? host.rateSettled(s.currentPath, RATE_WAIT_MS);
    const next = settled.then(() => this.stepNow(dir, oneFrame));
    this.waiting = next;
    void next.finally(() => {
      if (this.waiting === next) this.waiting = null;
    });
  }

  /** Steps queued behind the frame rate, chained in the order they were pressed. */
  private waiting: Promise<void> | null = null;

  private stepNow(dir: 1 | -1, oneFrame: boolean): void {
    const { host } = this;
    const s = host.state;
    if (host.video.el && s.src)
      this.goSpot(motion.stepTarget(s, this.place(), dir, oneFrame, host.video.painted.get()));
  }

  toClipStart(): void {
    this.host.hideHint();
    this.goSpot(motion.clipStartTarget(this.place()));
  }

  toClipEnd(): void {
    this.host.hideHint();
    const { spot, ended } = motion.clipEndTarget(this.host.state, this.place());
    this.goSpot(spot);
    if (ended) this.host.openEnded();
  }

  /** Starts the file after a seam at 0. */
  startFile(index: number): void {
    const file = this.host.state.video?.files[index];
    if (file) void this.host.select(file, { at: 0, play: this.playing() });
  }

  playPause(): void {
    const el = this.host.video.el;
    if (!el || !this.host.state.src) return;
    if (el.paused) void ignoreFailure(el.play(), 'the browser may refuse to play; the play button stays');
    else el.pause();
  }
}
