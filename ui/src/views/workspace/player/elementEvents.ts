// What the video element's events do to the player: the measured duration and the waiting start
// time once metadata loads, the time and the remembered position (stored 800 ms after the last
// change and on pause), the decode dialog 3 s after a failure unless data loads or playback starts,
// and the end of a file (the next file of a seamless sequence, else the ended dialog).
import { setVideoPosition } from '../../../stores/caseStore';
import { endedDialog, decodeFailed } from './playerDialogs';
import { decodeSuspect } from './playerModel';
import { fileAfterEnd } from './playerMotion';
import type { PlayerSnapshot } from './playerState';
import { positionToStore } from './positionMemory';
import type { VideoElement } from './videoElement';

const POSITION_DELAY_MS = 800;
const DECODE_WAIT_MS = 3000;

export interface EventHost {
  readonly state: PlayerSnapshot;
  readonly video: VideoElement;
  set(patch: Partial<PlayerSnapshot>): void;
  select(path: string, opts: { at?: number; play?: boolean }): Promise<void>;
}

export class ElementEvents {
  private positionTimer: ReturnType<typeof setTimeout> | undefined;
  private decodeTimer: ReturnType<typeof setTimeout> | undefined;

  constructor(private readonly host: EventHost) {}

  /** A new file shows: a decode failure of the old one no longer counts. */
  newFile(): void {
    clearTimeout(this.decodeTimer);
  }

  dispose(): void {
    clearTimeout(this.positionTimer);
    clearTimeout(this.decodeTimer);
  }

  onLoadedMetadata(): void {
    const { host } = this;
    const el = host.video.el;
    if (!el) return;
    const duration = Number.isFinite(el.duration) ? el.duration : 0;
    const measured = new Map(host.state.measured);
    if (duration > 0) measured.set(host.state.currentPath, duration);
    host.set({ duration, measured });
    host.video.applyPending(host.state.rate);
  }

  onLoaded(): void {
    clearTimeout(this.decodeTimer);
  }

  onTime(): void {
    const el = this.host.video.el;
    if (!el) return;
    this.host.set({ time: el.currentTime, ended: el.ended });
    clearTimeout(this.positionTimer);
    this.positionTimer = setTimeout(() => this.savePosition(), POSITION_DELAY_MS);
  }

  onPlayState(playing: boolean): void {
    if (playing) clearTimeout(this.decodeTimer);
    this.host.set({ playing });
    if (!playing) this.savePosition();
  }

  onError(): void {
    const { host } = this;
    const path = host.state.currentPath;
    if (!decodeFailed(host.video.el?.error?.code, decodeSuspect(host.state.video?.filesMeta[path]))) return;
    clearTimeout(this.decodeTimer);
    this.decodeTimer = setTimeout(() => {
      if (host.state.currentPath === path && !host.state.dialog) host.set({ dialog: { kind: 'decode', path } });
    }, DECODE_WAIT_MS);
  }

  onEnded(): void {
    if (!this.host.state.video) return;
    const next = fileAfterEnd(this.host.state);
    if (next) void this.host.select(next, { at: 0, play: true });
    else this.openEnded();
  }

  openEnded(): void {
    const video = this.host.state.video;
    if (video) this.host.set({ ended: true, dialog: endedDialog(video, this.host.state.project) });
  }

  /** Stores the element's position on the video (when there is one worth storing). */
  savePosition(): void {
    clearTimeout(this.positionTimer);
    const el = this.host.video.el;
    const value = el ? positionToStore(this.host.state, el.currentTime) : null;
    if (value !== null) setVideoPosition(this.host.state.currentPath, value);
  }
}
