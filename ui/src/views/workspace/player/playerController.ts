// The player of the current project: which file shows and from where, how it plays (the decisions
// in playbackChoice, the copies in CopyPreparer), moving on the sequence timeline (playerMotion),
// position memory, the dialogs' transitions (playerDialogs) and the background checks. Its state
// is a store the view reads; the view hands it the video element, whose events come back through
// the `on*` methods.
import { api } from '../../../api/commands';
import { mediaStreamUrl } from '../../../api/media';
import { emitPageEvent, onPageEvent, PAGE_EVENTS } from '../../../events/pageEvents';
import { readKey, writeKey } from '../../../platform/localStore';
import { listenCore } from '../../../platform/coreEvents';
import { readSettings } from '../../../settings/settings';
import { createStore, type Store } from '../../../stores/createStore';
import * as caseStore from '../../../stores/caseStore';
import { CopyPreparer } from './copyPreparer';
import { ElementEvents } from './elementEvents';
import { missingFiles, probeDurations } from './fileChecks';
import { FileRates } from './fileRates';
import type { FileRate } from './frameRate';
import { playbackPlan, presetOf, type Prepare } from './playbackChoice';
import * as dialogs from './playerDialogs';
import { isImageSet, videoOfPath, webviewPlaysHevc } from './playerModel';
import { PlayerMoves } from './playerMoves';
import { initialSnapshot, type CaptureMode, type PlayerSnapshot } from './playerState';
import { selectStart, storedStart, type Start } from './positionMemory';
import { DEFAULT_FPS, type StepUnit } from './stepping';
import { VideoElement } from './videoElement';

export { logicalOf, timelineOf } from './playerMotion';

export const CAPTURE_MODE_KEY = 'qorvex.player.capturemode';
const HINT_MS = 5000;

type ViewPatch = Partial<Pick<PlayerSnapshot, 'fullscreen' | 'immersive' | 'floating' | 'flash' | 'dialog'>>;

export class PlayerController {
  readonly store: Store<PlayerSnapshot>;
  readonly video = new VideoElement({
    src: () => this.state.src,
    fps: () => this.state.fps,
    rateKnown: () => this.state.rateKnown,
    variable: () => this.state.variable,
    setFps: (fps) => this.set({ fps }),
  });
  private readonly rates = new FileRates();
  readonly hevc = webviewPlaysHevc();
  private readonly copies = new CopyPreparer(this);
  readonly moves = new PlayerMoves(this);
  readonly events = new ElementEvents(this);
  private hintTimer: ReturnType<typeof setTimeout> | undefined;
  private offs: (() => void)[] = [];
  private disposed = false;

  constructor(readonly notify: (text: string) => void) {
    const mode: CaptureMode = readKey(CAPTURE_MODE_KEY) === 'continuous' ? 'continuous' : 'single';
    this.store = createStore(initialSnapshot(caseStore.currentProject(), mode));
  }

  get state(): PlayerSnapshot {
    return this.store.get();
  }

  get element(): HTMLVideoElement | null {
    return this.video.el;
  }

  set(patch: Partial<PlayerSnapshot>): void {
    if (!this.disposed) this.store.update((s) => ({ ...s, ...patch }));
  }

  // --- life ----------------------------------------------------------------------------------

  async start(): Promise<void> {
    this.offs.push(
      onPageEvent(PAGE_EVENTS.project, () => this.projectChanged()),
      listenCore('transcode-progress', (p) => this.copies.progressEvent(p)),
    );
    this.hintTimer = setTimeout(() => this.hideHint(), HINT_MS);
    const ffmpeg = await api.probeFfmpeg(null).then(
      (p) => p || null,
      () => null,
    );
    const defaultPreset = await api.transcodeDefaultPreset().then(
      (p) => p || 'medium',
      () => 'medium',
    );
    this.set({ ffmpeg, defaultPreset, preset: presetOf(readSettings().transcodePreset, defaultPreset) });
    const project = caseStore.currentProject();
    const path = project.currentVideoPath || project.videos[0]?.path || '';
    void this.checkMissing();
    if (!path || this.disposed) return;
    if (!(await this.exists(path))) return this.set({ dialog: { kind: 'missing', path } });
    if (!project.currentVideoPath) caseStore.setCurrentVideo(path);
    const video = videoOfPath(caseStore.currentProject(), path);
    await this.open(
      path,
      video && video.position > 0 ? storedStart(video, path, this.state.measured) : { file: path, at: 0 },
      false,
    );
  }

  dispose(): void {
    const el = this.video.el;
    if (this.state.currentPath && el && el.currentTime > 0) this.savePosition();
    this.disposed = true;
    this.offs.forEach((off) => off());
    clearTimeout(this.hintTimer);
    this.events.dispose();
    this.copies.dispose();
    this.attach(null);
  }

  attach(el: HTMLVideoElement | null): void {
    this.video.attach(el);
  }

  private projectChanged(): void {
    const project = caseStore.currentProject();
    const video = videoOfPath(project, this.state.currentPath);
    this.set({ project, video, imageSet: isImageSet(video) });
  }

  private exists = (path: string): Promise<boolean> =>
    api.fileExists(path).then(
      (v) => v === true,
      () => false,
    );

  // --- switching and playback ----------------------------------------------------------------

  /** Shows the file (of the current project) starting at `start`, choosing how it plays. */
  private async open(path: string, start: Start, play: boolean): Promise<void> {
    const file = start.file || path;
    const project = caseStore.currentProject();
    const video = videoOfPath(project, file);
    this.events.newFile();
    this.video.expect({ time: start.at, play });
    this.set({
      project,
      video,
      currentPath: file,
      imageSet: isImageSet(video),
      src: '',
      time: start.at,
      duration: 0,
      ended: false,
      playing: false,
      ...this.rateFields(file),
      dialog: null,
    });
    if (video && !isImageSet(video)) {
      void probeDurations(video, (p, meta) => caseStore.updateFilesMeta({ [p]: meta }));
      void this.learnRates([file, ...video.files.filter((f) => f !== file)]);
    }
    await this.choosePlayback(file);
  }

  /** The rate fields of the snapshot for `file`: its own rate when known, else a new estimate. */
  private rateFields(file: string): Pick<PlayerSnapshot, 'fps' | 'rateKnown' | 'variable'> {
    const rate = this.state.rates.get(file);
    return rate
      ? { fps: rate.fps, rateKnown: true, variable: rate.variable }
      : { fps: DEFAULT_FPS, rateKnown: false, variable: false };
  }

  /** Asks the probe for the rates of the files, one after the other; the current file's takes effect at once. */
  private async learnRates(files: string[]): Promise<void> {
    for (const file of files) {
      if (this.state.rates.has(file)) continue;
      this.learnRate(file, await this.rates.rateOf(file));
    }
  }

  private learnRate(file: string, rate: FileRate | null): void {
    if (!rate || this.disposed || this.state.rates.has(file)) return;
    this.set({ rates: new Map(this.state.rates).set(file, rate) });
    if (this.state.currentPath === file) this.set(this.rateFields(file));
  }

  /**
   * Resolves once the file's own rate is known (then in the state), its probe has failed, or
   * `timeoutMs` has passed. Frame steps and captures wait for it: until the probe answers, the
   * rate is an estimate, and a frame counted at the estimate is not the file's frame.
   */
  async rateSettled(file: string, timeoutMs: number): Promise<void> {
    if (!file || this.state.rates.has(file)) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const late = new Promise<null>((r) => (timer = setTimeout(() => r(null), timeoutMs)));
    const rate = await Promise.race([this.rates.rateOf(file), late]);
    clearTimeout(timer);
    this.learnRate(file, rate);
  }

  /** Playlist clicks, auto-next and seeks into another file. */
  async select(path: string, opts: { at?: number; play?: boolean; force?: boolean } = {}): Promise<void> {
    const s = this.state;
    if (path === s.currentPath && !opts.force) return;
    if (s.currentPath && this.video.el) this.savePosition();
    caseStore.setCurrentVideo(path);
    const start = selectStart(s, videoOfPath(caseStore.currentProject(), path), path, opts.at);
    if (start.file !== path) caseStore.setCurrentVideo(start.file);
    await this.open(path, start, opts.play === true);
    if (!(await this.exists(start.file)) && this.state.currentPath === start.file)
      this.set({ dialog: { kind: 'missing', path: start.file } });
  }

  private async choosePlayback(path: string): Promise<void> {
    let plan = playbackPlan(this.state);
    if (plan.kind === 'probe') {
      const kind = await api.probePlayback(path, this.state.ffmpeg, this.hevc).then(
        (plan) => plan.kind,
        () => 'direct',
      );
      if (this.state.currentPath !== path) return;
      plan = playbackPlan(this.state, kind);
    }
    if (plan.kind === 'prepare') return this.prepare(path, plan.opts);
    if (plan.kind === 'confirm') return this.set({ dialog: { kind: 'confirm', path } });
    if (plan.kind === 'direct') return this.play(path, path);
  }

  async play(path: string, playPath: string): Promise<void> {
    const src = await mediaStreamUrl(playPath);
    if (this.state.currentPath !== path) return;
    if (src === this.state.src && this.video.el) this.video.applyPending(this.state.rate);
    else this.set({ src });
  }

  prepare = (path: string, opts: Prepare): Promise<void> => this.copies.prepare(path, opts);
  prepareAllClips = (preset: string): Promise<void> => this.copies.prepareAllClips(preset);
  cancelPrepare = (): void => this.copies.cancel();

  // The element's events and the position memory are in `events`; moving is in `moves`.
  openEnded = () => this.events.openEnded();
  private savePosition = () => this.events.savePosition();
  pause = () => this.video.el?.pause();

  // --- settings of the view ------------------------------------------------------------------

  hideHint(): void {
    clearTimeout(this.hintTimer);
    if (this.state.hint) this.set({ hint: false });
  }

  setStep = (stepCount: number, stepUnit: StepUnit) => this.set({ stepCount, stepUnit });
  setZoom = (zoom: number) => this.set({ zoom });
  setView = (patch: ViewPatch) => this.set(patch);

  setRate(rate: number): void {
    if (this.video.el) this.video.el.playbackRate = rate;
    this.set({ rate });
  }

  toggleCaptureMode(): CaptureMode {
    const mode: CaptureMode = this.state.captureMode === 'single' ? 'continuous' : 'single';
    writeKey(CAPTURE_MODE_KEY, mode);
    this.set({ captureMode: mode });
    return mode;
  }

  // --- dialogs -------------------------------------------------------------------------------

  closeDialog = () => this.set({ dialog: null });
  confirmTranscode = () => this.apply(dialogs.confirmTranscode(this.state));
  convertAfterDecodeFailure = () => this.apply(dialogs.convertAfterDecodeFailure(this.state));
  fixBlackScreen = (preset: string, allClips: boolean) =>
    this.apply(dialogs.fixBlackScreen(this.state, preset, allClips));
  confirmEnded = () => this.apply(dialogs.confirmEnded(this.state, caseStore.currentProject()));
  deleteMissing = () => this.apply(dialogs.deleteMissing(this.state));
  relocateMissing = () => this.apply(dialogs.relocateMissing());

  private apply(step: dialogs.DialogStep | null): void {
    if (!step) return;
    this.set(step.patch);
    const e = step.effect;
    if (e?.kind === 'prepare') void this.prepare(e.path, e.opts);
    else if (e?.kind === 'prepareAll') void this.prepareAllClips(e.preset);
    else if (e?.kind === 'gotoSettings') emitPageEvent(PAGE_EVENTS.gotoSettings);
    else if (e?.kind === 'finish') {
      caseStore.setVideoDone(e.path, true);
      if (e.next) void this.select(e.next, { at: 0, play: true, force: true });
    } else if (e?.kind === 'remove') {
      caseStore.removeVideo(e.path);
      this.set({
        project: caseStore.currentProject(),
        ...(e.clear ? { video: null, currentPath: '', src: '', time: 0, duration: 0 } : {}),
      });
    }
  }

  // --- background checks ---------------------------------------------------------------------

  async checkMissing(): Promise<void> {
    const missing = await missingFiles(caseStore.currentProject().videos.flatMap((v) => v.files));
    this.set({ missing });
  }
}
