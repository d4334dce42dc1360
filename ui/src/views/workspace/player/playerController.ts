// The player of the current project: which file shows, how it plays (as it is, or from a playable
// copy the core prepares), the sequence timeline, stepping, seeking, position memory, the ended and
// missing dialogs and the background checks. The view renders its snapshot and hands it the video
// element; the element's events come back through the `on*` methods.
import { api } from '../../../api/commands';
import { toErrorPayload, errorMessage } from '../../../api/appError';
import { ignoreFailure } from '../../../api/ignoreFailure';
import { mediaStreamUrl } from '../../../api/media';
import { emitPageEvent, onPageEvent, PAGE_EVENTS } from '../../../events/pageEvents';
import { t } from '../../../i18n/translate';
import { readKey, writeKey } from '../../../platform/localStore';
import { listenCore } from '../../../platform/coreEvents';
import { readSettings } from '../../../settings/settings';
import {
  caseRelativePath, currentProject, removeVideo, setCurrentVideo, setVideoDone, setVideoPosition, transcodeCacheDir,
  updateFilesMeta, type ProjectView, type VideoView,
} from '../../../stores/caseStore';
import { missingFiles, probeDurations } from './fileChecks';
import { initialSnapshot, StateBox, type CaptureMode, type PlayerSnapshot, type Progress } from './playerState';
import { decodeSuspect, isImageSet, nextVideo, videoOfPath, webviewPlaysHevc } from './playerModel';
import { DEFAULT_FPS, nextFps, stepSeconds, type StepUnit } from './stepping';
import { buildTimeline, clipStart, fileDurations, locate, stepSpot, type Spot, type Timeline } from './timeline';

export const CAPTURE_MODE_KEY = 'qorvex.player.capturemode';
const POSITION_DELAY_MS = 800;
const PROGRESS_LINGER_MS = 1500;
const DECODE_WAIT_MS = 3000;
const HINT_MS = 5000;

interface Prepare {
  quiet: boolean;
  processing: 'remux' | 'transcode';
  withoutHevc: boolean;
  preset?: string;
}

interface SelectOptions {
  at?: number;
  play?: boolean;
  force?: boolean;
}

export function timelineOf(s: PlayerSnapshot): Timeline {
  const files = s.video?.files ?? [];
  return buildTimeline(
    fileDurations({
      files,
      currentPath: s.currentPath,
      elementDuration: s.duration,
      measured: s.measured,
      stored: (p) => s.video?.filesMeta[p]?.duration,
    }),
  );
}

/** The logical time of the snapshot: offset of the current file + element time when seamless. */
export function logicalOf(s: PlayerSnapshot, tl = timelineOf(s)): number {
  const i = s.video?.files.indexOf(s.currentPath) ?? -1;
  return tl.seamless && i >= 0 ? tl.offsets[i] + s.time : s.time;
}

export class PlayerController {
  readonly box: StateBox<PlayerSnapshot>;
  private el: HTMLVideoElement | null = null;
  private pending: { time: number; play: boolean } | null = null;
  private positionTimer: ReturnType<typeof setTimeout> | undefined;
  private progressTimer: ReturnType<typeof setTimeout> | undefined;
  private decodeTimer: ReturnType<typeof setTimeout> | undefined;
  private hintTimer: ReturnType<typeof setTimeout> | undefined;
  private frameHandle = 0;
  private lastMediaTime = -1;
  /** The media time of the frame last presented by the current source. */
  private presented: { src: string; mediaTime: number } | null = null;
  private hevc = webviewPlaysHevc();
  private offs: (() => void)[] = [];
  private disposed = false;

  constructor(
    private readonly notify: (text: string) => void,
    private readonly changed: (s: PlayerSnapshot) => void = () => {},
  ) {
    const mode: CaptureMode = readKey(CAPTURE_MODE_KEY) === 'continuous' ? 'continuous' : 'single';
    this.box = new StateBox(initialSnapshot(currentProject(), mode));
  }

  get state(): PlayerSnapshot {
    return this.box.get();
  }

  get element(): HTMLVideoElement | null {
    return this.el;
  }

  private set(patch: Partial<PlayerSnapshot>): void {
    if (this.disposed) return;
    this.box.update(patch);
    this.changed(this.state);
  }

  // --- life ----------------------------------------------------------------------------------

  async start(): Promise<void> {
    this.offs.push(
      onPageEvent(PAGE_EVENTS.project, () => this.projectChanged()),
      listenCore('transcode-progress', (p) => this.progressEvent(p)),
    );
    this.hintTimer = setTimeout(() => this.hideHint(), HINT_MS);
    const ffmpeg = await api.probeFfmpeg(null).then((p) => (typeof p === 'string' && p ? p : null), () => null);
    const defaultPreset = await api.transcodeDefaultPreset().then((p) => (typeof p === 'string' && p ? p : 'medium'), () => 'medium');
    const setting = readSettings().transcodePreset;
    this.set({ ffmpeg, defaultPreset, preset: setting === 'auto' ? defaultPreset : setting });
    const project = currentProject();
    const path = project.currentVideoPath || project.videos[0]?.path || '';
    void this.checkMissing();
    if (!path || this.disposed) return;
    if (!(await this.exists(path))) {
      this.set({ dialog: { kind: 'missing', path } });
      return;
    }
    if (!project.currentVideoPath) setCurrentVideo(path);
    const video = videoOfPath(currentProject(), path);
    await this.open(path, video && video.position > 0 ? this.storedStart(video, path) : { file: path, at: 0 }, false);
  }

  dispose(): void {
    const s = this.state;
    if (s.currentPath && this.el && this.el.currentTime > 0) this.savePosition();
    this.disposed = true;
    this.offs.forEach((off) => off());
    for (const timer of [this.positionTimer, this.progressTimer, this.decodeTimer, this.hintTimer]) clearTimeout(timer);
    this.attach(null);
  }

  attach(el: HTMLVideoElement | null): void {
    if (this.el && this.frameHandle && 'cancelVideoFrameCallback' in this.el) this.el.cancelVideoFrameCallback(this.frameHandle);
    this.frameHandle = 0;
    this.el = el;
    if (el) this.watchFrames();
  }

  private projectChanged(): void {
    const project = currentProject();
    const video = videoOfPath(project, this.state.currentPath);
    this.set({ project, video, imageSet: isImageSet(video) });
  }

  private async exists(path: string): Promise<boolean> {
    return api.fileExists(path).then((v) => v === true, () => false);
  }

  // --- switching -----------------------------------------------------------------------------

  /** Where a video starts from its stored position: a logical time on a seamless sequence. */
  private storedStart(video: VideoView, fallbackFile: string): { file: string; at: number } {
    const tl = buildTimeline(
      fileDurations({ files: video.files, currentPath: '', elementDuration: 0, measured: this.state.measured, stored: (p) => video.filesMeta[p]?.duration }),
    );
    if (tl.seamless) {
      const spot = locate(tl, video.position);
      return { file: video.files[spot.index], at: spot.local };
    }
    return { file: fallbackFile, at: video.position };
  }

  /** Shows the file (of the current project) starting at `at`, choosing how it plays. */
  private async open(path: string, start: { file: string; at: number }, play: boolean): Promise<void> {
    const file = start.file || path;
    const project = currentProject();
    const video = videoOfPath(project, file);
    clearTimeout(this.decodeTimer);
    this.pending = { time: start.at, play };
    this.lastMediaTime = -1;
    this.set({
      project, video, currentPath: file, imageSet: isImageSet(video), src: '', time: start.at, duration: 0, ended: false,
      playing: false, fps: DEFAULT_FPS, dialog: null,
    });
    void this.probeVideoDurations();
    await this.choosePlayback(file);
  }

  /** Playlist clicks, auto-next and seeks into another file. */
  async select(path: string, opts: SelectOptions = {}): Promise<void> {
    const s = this.state;
    if (path === s.currentPath && !opts.force) return;
    if (s.currentPath && this.el) this.savePosition();
    setCurrentVideo(path);
    const video = videoOfPath(currentProject(), path);
    const sameVideo = !!video && !!s.video && video.id === s.video.id && video.path === s.video.path;
    let start = { file: path, at: opts.at ?? 0 };
    if (opts.at === undefined && video && video.position > 0 && !sameVideo) start = this.storedStart(video, path);
    if (start.file !== path) setCurrentVideo(start.file);
    await this.open(path, start, opts.play === true);
    if (!(await this.exists(start.file)) && this.state.currentPath === start.file) this.set({ dialog: { kind: 'missing', path: start.file } });
  }

  // --- playback choice -----------------------------------------------------------------------

  private async choosePlayback(path: string): Promise<void> {
    const s = this.state;
    if (s.imageSet) return;
    if (!s.ffmpeg) return this.play(path, path);
    const kind = await api.probePlayback(path, s.ffmpeg, this.hevc).then((r) => r?.kind ?? 'direct', () => 'direct');
    if (this.state.currentPath !== path) return;
    if (kind === 'remux') return this.prepare(path, { quiet: true, processing: 'remux', withoutHevc: false });
    if (kind === 'transcode') return this.set({ dialog: { kind: 'confirm', path } });
    return this.play(path, path);
  }

  private async play(path: string, playPath: string): Promise<void> {
    const src = await mediaStreamUrl(playPath);
    if (this.state.currentPath !== path) return;
    if (src === this.state.src && this.el) this.applyPending();
    else this.set({ src });
  }

  async prepare(path: string, opts: Prepare): Promise<void> {
    const s = this.state;
    if (!s.ffmpeg) {
      this.notify(t('player.notice.ffmpeg.missing'));
      return;
    }
    const el = this.el;
    if (el && s.currentPath === path && s.src) this.pending = { time: el.currentTime > 0 ? el.currentTime : (this.pending?.time ?? 0), play: !el.paused };
    this.set({ busy: true, busyPath: path, busyProcessing: opts.processing });
    try {
      const out = await this.makeCopy(path, opts);
      if (this.state.currentPath !== path) return;
      if (out === path && !opts.quiet) this.notify(t('player.notice.direct.playable'));
      await this.play(path, out);
    } catch (e) {
      if (toErrorPayload(e).code !== 'VIDEO.CANCELLED') this.notify(errorMessage(e));
    } finally {
      if (this.state.busyPath === path) this.set({ busy: false, busyPath: '', slice: null });
    }
  }

  /** Asks the core for a playable copy and records it on the file; answers the path to play. */
  private async makeCopy(path: string, opts: Prepare): Promise<string> {
    const s = this.state;
    const cache = transcodeCacheDir(currentProject());
    const out = await api.prepareVideoPlayback(path, s.ffmpeg ?? null, cache || null, opts.preset ?? s.preset, opts.withoutHevc ? false : this.hevc);
    if (out !== path) {
      await updateFilesMeta({ [path]: { transcodedPath: caseRelativePath(out), transcodedMs: Date.now(), actualProcessing: opts.processing } });
    }
    return out;
  }

  /** Prepares every clip of the current sequence that has no copy yet, one after the other. */
  async prepareAllClips(preset: string): Promise<void> {
    const video = this.state.video;
    if (!video || !this.state.ffmpeg) {
      if (!this.state.ffmpeg) this.notify(t('player.notice.ffmpeg.missing'));
      return;
    }
    const todo = video.files.filter((f) => !video.filesMeta[f]?.transcodedPath);
    for (let i = 0; i < todo.length; i += 1) {
      const path = todo[i];
      this.set({ busy: true, busyPath: path, busyProcessing: 'transcode', slice: { done: i, total: todo.length } });
      try {
        const out = await this.makeCopy(path, { quiet: true, processing: 'transcode', withoutHevc: true, preset });
        if (this.state.currentPath === path) {
          const el = this.el;
          if (el) this.pending = { time: el.currentTime, play: !el.paused };
          await this.play(path, out);
        }
      } catch (e) {
        if (toErrorPayload(e).code === 'VIDEO.CANCELLED') break;
        this.notify(errorMessage(e));
      }
    }
    this.set({ busy: false, busyPath: '', slice: null });
    this.notify(t('player.notice.seq.transcoded'));
  }

  cancelPrepare(): void {
    void ignoreFailure(api.cancelTranscode(), 'no conversion may be running');
  }

  private progressEvent(payload: unknown): void {
    const p = payload as Partial<Progress> | null;
    if (!p || typeof p.percent !== 'number') return;
    this.set({ progress: { kind: String(p.kind ?? ''), percent: p.percent, remainingSecs: Number(p.remainingSecs) || 0 } });
    clearTimeout(this.progressTimer);
    this.progressTimer = setTimeout(() => this.set({ progress: null }), PROGRESS_LINGER_MS);
  }

  // --- element events ------------------------------------------------------------------------

  private applyPending(): void {
    const el = this.el;
    const pending = this.pending;
    if (!el || !pending) return;
    this.pending = null;
    const d = Number.isFinite(el.duration) ? el.duration : pending.time;
    el.currentTime = Math.min(Math.max(0, pending.time), d);
    el.playbackRate = this.state.rate;
    if (pending.play) void ignoreFailure(el.play(), 'the browser may refuse to play; the play button stays');
  }

  onLoadedMetadata(): void {
    const el = this.el;
    if (!el) return;
    const duration = Number.isFinite(el.duration) ? el.duration : 0;
    const measured = new Map(this.state.measured);
    if (duration > 0) measured.set(this.state.currentPath, duration);
    this.set({ duration, measured });
    this.applyPending();
  }

  onLoaded(): void {
    clearTimeout(this.decodeTimer);
  }

  onTime(): void {
    const el = this.el;
    if (!el) return;
    this.set({ time: el.currentTime, ended: el.ended });
    clearTimeout(this.positionTimer);
    this.positionTimer = setTimeout(() => this.savePosition(), POSITION_DELAY_MS);
  }

  onPlayState(playing: boolean): void {
    if (playing) clearTimeout(this.decodeTimer);
    this.set({ playing });
    if (!playing) this.savePosition();
  }

  onError(): void {
    const code = this.el?.error?.code;
    const path = this.state.currentPath;
    if ((code !== 3 && code !== 4) || !decodeSuspect(this.state.video?.filesMeta[path])) return;
    clearTimeout(this.decodeTimer);
    this.decodeTimer = setTimeout(() => {
      if (this.state.currentPath === path && !this.state.dialog) this.set({ dialog: { kind: 'decode', path } });
    }, DECODE_WAIT_MS);
  }

  onEnded(): void {
    const s = this.state;
    const video = s.video;
    if (!video) return;
    const tl = timelineOf(s);
    const i = video.files.indexOf(s.currentPath);
    if (tl.seamless && i >= 0 && i < video.files.length - 1) {
      void this.select(video.files[i + 1], { at: 0, play: true });
      return;
    }
    this.openEnded();
  }

  private openEnded(): void {
    const video = this.state.video;
    if (!video) return;
    const name = video.name || video.path.split(/[\\/]/).pop() || '';
    this.set({ ended: true, dialog: { kind: 'ended', name, last: !nextVideo(this.state.project, video) } });
  }

  /** Follows presented frames: the frame-rate estimate and the shown time. */
  private watchFrames(): void {
    const el = this.el;
    if (!el || !('requestVideoFrameCallback' in el)) return;
    const onFrame = (_now: number, meta: VideoFrameCallbackMetadata) => {
      if (this.el !== el) return;
      const delta = meta.mediaTime - this.lastMediaTime;
      if (this.lastMediaTime >= 0) {
        const fps = nextFps(this.state.fps, delta);
        if (fps !== this.state.fps) this.set({ fps });
      }
      this.lastMediaTime = meta.mediaTime;
      this.presented = { src: this.state.src, mediaTime: meta.mediaTime };
      this.frameHandle = el.requestVideoFrameCallback(onFrame);
    };
    this.frameHandle = el.requestVideoFrameCallback(onFrame);
  }

  /**
   * Where the frame shown at element time `time` starts: the presented frame's media time when it
   * belongs to the current source and covers `time` (within 1.5 frames before it), else null.
   */
  shownFrameStart(time: number): number | null {
    const p = this.presented;
    if (!p || p.src !== this.state.src) return null;
    const ahead = time - p.mediaTime;
    return ahead >= -1e-6 && ahead < 1.5 / this.state.fps ? p.mediaTime : null;
  }

  // --- position memory -----------------------------------------------------------------------

  private savePosition(): void {
    clearTimeout(this.positionTimer);
    const s = this.state;
    if (!s.currentPath || !this.el || !s.video) return;
    const value = logicalOf({ ...s, time: this.el.currentTime });
    if (value > 0 && Math.abs(value - s.video.position) > 1e-3) setVideoPosition(s.currentPath, value);
  }

  // --- moving --------------------------------------------------------------------------------

  private spotNow(): { tl: Timeline; index: number; local: number } {
    const s = this.state;
    const tl = timelineOf(s);
    const index = Math.max(0, s.video?.files.indexOf(s.currentPath) ?? 0);
    return { tl, index, local: this.el?.currentTime ?? s.time };
  }

  private goSpot(spot: Spot): void {
    const files = this.state.video?.files ?? [];
    const file = files[spot.index];
    if (!file || file === this.state.currentPath) {
      if (this.el) this.el.currentTime = spot.local;
      this.set({ time: spot.local, ended: false });
      return;
    }
    void this.select(file, { at: spot.local, play: !!this.el && !this.el.paused });
  }

  seekLogical(t: number): void {
    const { tl } = this.spotNow();
    if (tl.seamless) this.goSpot(locate(tl, t));
    else this.goSpot({ index: this.spotNow().index, local: Math.min(Math.max(0, t), this.state.duration || 0) });
  }

  step(dir: 1 | -1, oneFrame = false): void {
    this.hideHint();
    const s = this.state;
    if (s.imageSet) return this.stepImage(dir);
    if (!this.el || !s.src) return;
    const d = dir * (oneFrame ? 1 / s.fps : stepSeconds(s.stepCount, s.stepUnit, s.fps));
    const { tl, index, local } = this.spotNow();
    this.goSpot(stepSpot(tl, index, local, d, s.duration));
  }

  private stepImage(dir: 1 | -1): void {
    const files = this.state.video?.files ?? [];
    const i = files.indexOf(this.state.currentPath);
    const next = files[i + dir];
    if (next) void this.select(next, { at: 0 });
  }

  toClipStart(): void {
    this.hideHint();
    const { tl, index, local } = this.spotNow();
    this.goSpot(clipStart(tl, index, local));
  }

  toClipEnd(): void {
    this.hideHint();
    const s = this.state;
    const { tl, index } = this.spotNow();
    const files = s.video?.files ?? [];
    const end = tl.durations[index] ?? s.duration;
    this.goSpot({ index, local: end });
    if (!tl.seamless || index === files.length - 1) this.openEnded();
  }

  /** Starts the file after a seam at 0. */
  startFile(index: number): void {
    const file = this.state.video?.files[index];
    if (file) void this.select(file, { at: 0, play: !!this.el && !this.el.paused });
  }

  playPause(): void {
    const el = this.el;
    if (!el || !this.state.src) return;
    if (el.paused) void ignoreFailure(el.play(), 'the browser may refuse to play; the play button stays');
    else el.pause();
  }

  pause(): void {
    this.el?.pause();
  }

  // --- settings of the view ------------------------------------------------------------------

  hideHint(): void {
    clearTimeout(this.hintTimer);
    if (this.state.hint) this.set({ hint: false });
  }

  setStep(count: number, unit: StepUnit): void {
    this.set({ stepCount: count, stepUnit: unit });
  }

  setRate(rate: number): void {
    if (this.el) this.el.playbackRate = rate;
    this.set({ rate });
  }

  setZoom(zoom: number): void {
    this.set({ zoom });
  }

  toggleCaptureMode(): CaptureMode {
    const mode: CaptureMode = this.state.captureMode === 'single' ? 'continuous' : 'single';
    writeKey(CAPTURE_MODE_KEY, mode);
    this.set({ captureMode: mode });
    return mode;
  }

  setView(patch: Partial<Pick<PlayerSnapshot, 'fullscreen' | 'immersive' | 'floating' | 'flash' | 'dialog'>>): void {
    this.set(patch);
  }

  // --- dialogs -------------------------------------------------------------------------------

  closeDialog(): void {
    this.set({ dialog: null });
  }

  confirmTranscode(): void {
    const d = this.state.dialog;
    if (d?.kind !== 'confirm') return;
    this.set({ dialog: null });
    void this.prepare(d.path, { quiet: true, processing: 'transcode', withoutHevc: false });
  }

  convertAfterDecodeFailure(): void {
    const d = this.state.dialog;
    if (d?.kind !== 'decode') return;
    this.set({ dialog: null });
    void this.prepare(d.path, { quiet: false, processing: 'transcode', withoutHevc: true });
  }

  fixBlackScreen(preset: string, allClips: boolean): void {
    this.set({ dialog: null });
    if (allClips) void this.prepareAllClips(preset);
    else void this.prepare(this.state.currentPath, { quiet: false, processing: 'transcode', withoutHevc: true, preset });
  }

  confirmEnded(): void {
    const video = this.state.video;
    this.set({ dialog: null });
    if (!video) return;
    setVideoDone(this.state.currentPath, true);
    const next = nextVideo(currentProject(), video);
    if (next) void this.select(next.files[0] ?? next.path, { at: 0, play: true, force: true });
  }

  deleteMissing(): void {
    const d = this.state.dialog;
    if (d?.kind !== 'missing') return;
    const shown = videoOfPath(this.state.project, d.path);
    const wasCurrent = !!shown && shown === this.state.video;
    removeVideo(d.path);
    this.set({ dialog: null, project: currentProject() });
    if (wasCurrent || !this.state.currentPath) this.set({ video: null, currentPath: '', src: '', time: 0, duration: 0 });
  }

  relocateMissing(): void {
    this.set({ dialog: null });
    emitPageEvent(PAGE_EVENTS.gotoSettings);
  }

  // --- background checks ---------------------------------------------------------------------

  async checkMissing(): Promise<void> {
    const paths = currentProject().videos.flatMap((v) => v.files);
    const missing = await missingFiles(paths);
    this.set({ missing });
  }

  private async probeVideoDurations(): Promise<void> {
    const video = this.state.video;
    if (!video || isImageSet(video)) return;
    await probeDurations(video, (path, meta) => updateFilesMeta({ [path]: meta }));
  }
}

export type { ProjectView };
