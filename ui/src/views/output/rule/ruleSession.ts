// The rule export's session while its panel is shown: the shot metadata (streamed), the pictures
// handed over by the player, the generated files of the output folder, and the one generation
// that may run, with its progress, its stop and the hash-mismatch question. Notices of the
// session leave with it.
import { api } from '../../../api/commands';
import { errorMessage } from '../../../api/appError';
import { ignoreFailure } from '../../../api/ignoreFailure';
import type { GeneratedFile, ShotMetaRow } from '../../../api/records';
import { isAbortError, type PictureImage } from '../../../documents';
import { onPageEvent, PAGE_EVENTS } from '../../../events/pageEvents';
import { t } from '../../../i18n/translate';
import { registerBackgroundTask } from '../../../shell/navGuard';
import { editGuard } from '../../../shell/presentation';
import { currentCaseInfo, currentProject } from '../../../stores/caseStore';
import { lastComponent } from '../../../stores/casePaths';
import { createStore } from '../../../stores/createStore';
import { dismissOwnedBy, newNoticeOwner, notify, type NoticeKind } from '../../common/notices';
import { MismatchQuestion, type HashMismatch } from '../hashes/hashCheck';
import { trimDir } from '../files/folderNames';
import { generateRuleExport, type ExportKind, type Progress } from './generate';
import {
  recaptureShots,
  recoverMessages,
  removeMissingShot,
  type MissingShot,
} from '../../workspace/recovery/missingShots';
import { takeHandedPictures } from './pictures';
import { pacedProgress } from './progressPace';
import { currentRuleDocumentTexts } from './documentTexts';

export interface RuleState {
  rows: ShotMetaRow[];
  metaLoading: boolean;
  metaCount: number;
  /** Pictures handed over by the player whose name is no shot of the metadata. */
  extras: PictureImage[];
  files: GeneratedFile[];
  filesLoading: boolean;
  busy: boolean;
  progress: Progress | null;
  stopping: boolean;
  mismatches: HashMismatch[] | null;
  recovering: boolean;
}

const INITIAL: RuleState = {
  rows: [],
  metaLoading: false,
  metaCount: 0,
  extras: [],
  files: [],
  filesLoading: false,
  busy: false,
  progress: null,
  stopping: false,
  mismatches: null,
  recovering: false,
};

type NavigatorMemory = Navigator & { deviceMemory?: number };

export class RuleExportSession {
  readonly store = createStore<RuleState>(INITIAL);
  private readonly owner = newNoticeOwner();
  private handed: PictureImage[] = [];
  private controller: AbortController | null = null;
  private readonly question = new MismatchQuestion((mismatches) => this.patch({ mismatches }));
  private metaRun: Promise<void> | null = null;
  private disposed = false;

  private patch(p: Partial<RuleState>): void {
    if (!this.disposed) this.store.update((s) => ({ ...s, ...p }));
  }

  notice(kind: NoticeKind, text: string): void {
    if (!this.disposed) notify(kind, text, { owner: this.owner, testId: `rule-notice-${kind}` });
  }

  /** Takes the player's captures, streams the metadata and lists the files; answers the clean-up. */
  start(): { stop: () => void; loaded: Promise<void> } {
    this.disposed = false;
    const loaded = this.takeHanded().then(() => this.loadMeta());
    void this.loadFiles();
    const off = onPageEvent(PAGE_EVENTS.shots, () => {
      this.patch({ rows: [] });
      void this.loadMeta();
    });
    const stop = () => {
      off();
      this.stop();
      this.question.close();
      this.disposed = true;
      dismissOwnedBy(this.owner);
    };
    return { stop, loaded };
  }

  private async takeHanded(): Promise<void> {
    const { pictures, failures } = await takeHandedPictures();
    for (const f of failures) this.notice('err', t('assemble.notice.image.error', f));
    this.handed.push(...pictures);
  }

  // The player hands over its small preview of each capture: a capture that is a shot of the
  // metadata is read from its full image on disk, so only the others are used from the hand-over.
  private extrasOf(rows: ShotMetaRow[]): PictureImage[] {
    const names = new Set(rows.map((r) => r.name));
    return this.handed.filter((p, i, all) => !names.has(p.name) && all.findIndex((q) => q.name === p.name) === i);
  }

  /** Streams the metadata; a read while one runs is ignored. */
  loadMeta(): Promise<void> {
    if (this.metaRun) return this.metaRun;
    const id = currentProject().id;
    if (!id) return Promise.resolve();
    this.patch({ metaLoading: true, metaCount: 0 });
    this.metaRun = (async () => {
      try {
        const rows = await api.shotsMetaStream(id, (n) => this.patch({ metaCount: n }));
        this.patch({ rows, extras: this.extrasOf(rows) });
      } catch (e) {
        this.notice('err', t('assemble.notice.read.shots.failed', { detail: errorMessage(e) }));
      } finally {
        this.metaRun = null;
        this.patch({ metaLoading: false });
      }
    })();
    return this.metaRun;
  }

  async loadFiles(): Promise<void> {
    const dir = trimDir(currentProject().outDir);
    if (!dir) return;
    this.patch({ filesLoading: true });
    try {
      this.patch({ files: await api.listGeneratedFiles(dir) });
    } catch (e) {
      this.notice('err', errorMessage(e));
    } finally {
      this.patch({ filesLoading: false });
    }
  }

  async generate(kind: ExportKind): Promise<void> {
    if (this.store.get().busy) return;
    // Both kinds are refused up front in presentation mode, before any work.
    if (editGuard() === 'blocked') return;
    const { rows, extras } = this.store.get();
    const project = currentProject();
    if (rows.filter((r) => r.fileExists).length + extras.length === 0) {
      this.notice('info', t('assemble.notice.no.images'));
      return;
    }
    if (!trimDir(project.outDir)) {
      this.notice('info', t('assemble.notice.no.outdir'));
      return;
    }
    const release = registerBackgroundTask();
    const controller = new AbortController();
    this.controller = controller;
    this.patch({ busy: true, stopping: false, progress: { kind, phase: 'prepare', done: 0, total: 0, written: 0 } });
    const progress = pacedProgress((p: Omit<Progress, 'kind'>) => this.patch({ progress: { kind, ...p } }));
    try {
      const written = await generateRuleExport(kind, {
        project,
        rows,
        extras,
        caseInfo: currentCaseInfo(),
        signal: controller.signal,
        deviceMemoryGiB: (navigator as NavigatorMemory).deviceMemory,
        onProgress: progress.report,
        askMismatch: this.question.ask,
        texts: currentRuleDocumentTexts(),
      });
      if (written === null) this.notice('info', t('assemble.notice.export.cancelled'));
      else {
        this.notice('ok', t(`assemble.notice.generated.${kind}`, { name: lastComponent(written) }));
        await this.loadFiles();
      }
    } catch (e) {
      if (isAbortError(e)) this.notice('info', t(`assemble.notice.aborted.${kind}`));
      else this.notice('err', errorMessage(e));
    } finally {
      progress.stop();
      release();
      this.controller = null;
      this.patch({ busy: false, stopping: false, progress: null, mismatches: null });
    }
  }

  answerMismatch(go: boolean): void {
    this.question.answer(go);
  }

  /** Stops the running generation (the writers stop their workers and remove the temporary file). */
  stop(): void {
    if (!this.controller || this.controller.signal.aborted) return;
    this.patch({ stopping: true });
    this.controller.abort();
  }

  /** Moves a generated file to the Trash after the caller asked; refused in presentation mode. */
  async deleteFile(file: GeneratedFile): Promise<void> {
    if (editGuard() === 'blocked') return;
    try {
      await api.trashFile(file.path);
      this.notice('ok', t('assemble.notice.deleted.file', { name: file.name }));
    } catch (e) {
      this.notice('err', errorMessage(e));
    }
    await this.loadFiles();
  }

  openFile(file: GeneratedFile): void {
    void api.openFile(file.path).catch((e: unknown) => this.notice('err', errorMessage(e)));
  }

  openFolder(file: GeneratedFile): void {
    void api.openInFolder(file.path).catch((e: unknown) => this.notice('err', errorMessage(e)));
  }

  /** Re-captures every missing shot from its source video, then reads the metadata again. */
  async recover(): Promise<string> {
    const missing = this.store.get().rows.filter((r) => !r.fileExists);
    if (missing.length === 0 || this.store.get().recovering) return '';
    this.patch({ recovering: true });
    try {
      const outcome = await recaptureShots(missing, currentProject());
      await this.loadMeta();
      const { message, notice } = recoverMessages(outcome);
      this.notice(outcome.failures.length > 0 ? 'err' : 'ok', notice);
      return message;
    } catch (e) {
      this.notice('err', t('assemble.notice.recover.error', { detail: errorMessage(e) }));
      return '';
    } finally {
      this.patch({ recovering: false });
    }
  }

  /** Removes the record of a missing shot, then reads the metadata again. */
  async removeMissing(shot: MissingShot): Promise<void> {
    try {
      await removeMissingShot(shot, currentProject());
      this.notice('ok', t('assemble.notice.deleted.shot', { name: shot.name }));
    } catch (e) {
      this.notice('err', t('assemble.notice.delete.shot.failed', { name: shot.name, detail: errorMessage(e) }));
    }
    await this.loadMeta();
  }

  /** Sends a timing mark; failures are ignored. */
  static timing(label: string, since: number): void {
    void ignoreFailure(api.logTiming(label, Math.round(performance.now() - since)), 'timing marks are best effort');
  }
}
