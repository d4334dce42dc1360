// Playable copies of the player's files: asking the core to prepare one (with the busy overlay and
// the progress of its `transcode-progress` events), recording it on the file, playing it when the
// file is still shown, the clips of a whole sequence one after the other, and cancelling.
import { api } from '../../../api/commands';
import { errorMessage } from '../../../api/appError';
import { ignoreFailure } from '../../../api/ignoreFailure';
import { t } from '../../../i18n/translate';
import { caseRelativePath, currentProject, transcodeCacheDir, updateFilesMeta } from '../../../stores/caseStore';
import { clipsWithoutCopy, copyRecord, isCancelled, progressOf, type Prepare } from './playbackChoice';
import type { PlayerSnapshot } from './playerState';
import type { VideoElement } from './videoElement';

const PROGRESS_LINGER_MS = 1500;

export interface CopyHost {
  readonly state: PlayerSnapshot;
  set(patch: Partial<PlayerSnapshot>): void;
  notify(text: string): void;
  readonly video: VideoElement;
  /** Whether the web view plays HEVC. */
  readonly hevc: boolean;
  /** Shows `playPath` for the file `path` (when it is still the shown file). */
  play(path: string, playPath: string): Promise<void>;
}

export class CopyPreparer {
  private progressTimer: ReturnType<typeof setTimeout> | undefined;

  constructor(private readonly host: CopyHost) {}

  async prepare(path: string, opts: Prepare): Promise<void> {
    const { host } = this;
    const s = host.state;
    if (!s.ffmpeg) {
      host.notify(t('player.notice.ffmpeg.missing'));
      return;
    }
    if (s.currentPath === path && s.src) host.video.keepPlace();
    host.set({ busy: true, busyPath: path, busyProcessing: opts.processing });
    try {
      const out = await this.makeCopy(path, opts);
      if (host.state.currentPath !== path) return;
      if (out === path && !opts.quiet) host.notify(t('player.notice.direct.playable'));
      await host.play(path, out);
    } catch (e) {
      if (!isCancelled(e)) host.notify(errorMessage(e));
    } finally {
      if (host.state.busyPath === path) host.set({ busy: false, busyPath: '', slice: null });
    }
  }

  /** Prepares every clip of the current sequence that has no copy yet, one after the other. */
  async prepareAllClips(preset: string): Promise<void> {
    const { host } = this;
    const video = host.state.video;
    if (!video || !host.state.ffmpeg) {
      if (!host.state.ffmpeg) host.notify(t('player.notice.ffmpeg.missing'));
      return;
    }
    const todo = clipsWithoutCopy(video);
    for (let i = 0; i < todo.length; i += 1) {
      const path = todo[i];
      host.set({ busy: true, busyPath: path, busyProcessing: 'transcode', slice: { done: i, total: todo.length } });
      try {
        const out = await this.makeCopy(path, { quiet: true, processing: 'transcode', withoutHevc: true, preset });
        if (host.state.currentPath === path) {
          host.video.keepTime();
          await host.play(path, out);
        }
      } catch (e) {
        if (isCancelled(e)) break;
        host.notify(errorMessage(e));
      }
    }
    host.set({ busy: false, busyPath: '', slice: null });
    host.notify(t('player.notice.seq.transcoded'));
  }

  cancel(): void {
    void ignoreFailure(api.cancelTranscode(), 'no conversion may be running');
  }

  /** A `transcode-progress` event: shown until 1.5 s after the last one. */
  progressEvent(payload: unknown): void {
    const progress = progressOf(payload);
    if (!progress) return;
    this.host.set({ progress });
    clearTimeout(this.progressTimer);
    this.progressTimer = setTimeout(() => this.host.set({ progress: null }), PROGRESS_LINGER_MS);
  }

  dispose(): void {
    clearTimeout(this.progressTimer);
  }

  /** Asks the core for a playable copy and records it on the file; answers the path to play. */
  private async makeCopy(path: string, opts: Prepare): Promise<string> {
    const s = this.host.state;
    const cache = transcodeCacheDir(currentProject());
    const out = await api.prepareVideoPlayback(
      path,
      s.ffmpeg ?? null,
      cache || null,
      opts.preset ?? s.preset,
      opts.withoutHevc ? false : this.host.hevc,
    );
    const record = copyRecord(path, out, caseRelativePath(out), opts.processing, Date.now());
    if (record) await updateFilesMeta(record);
    return out;
  }
}
