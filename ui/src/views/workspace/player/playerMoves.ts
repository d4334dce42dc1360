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
}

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

  step(dir: 1 | -1, oneFrame = false): void {
    const { host } = this;
    host.hideHint();
    const s = host.state;
    if (s.imageSet) {
      const next = motion.imageStepTarget(s, dir);
      if (next) void host.select(next, { at: 0 });
    } else if (host.video.el && s.src)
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
