// The generate screen's session while it is shown: the output folder's state (writable, generated
// files), the shots whose pictures can be measured, the number of cross-examination notes, and the
// one export that may run, with its progress record, its stop and its error. Ending the session
// stops a running export (its temporary file is removed).
import { api } from '../../../api/commands';
import { errorMessage } from '../../../api/appError';
import type { GeneratedFile } from '../../../api/records';
import type { BookSession, LayoutContext } from '../../../book';
import { isAbortError } from '../../../documents';
import { t } from '../../../i18n/translate';
import { registerBackgroundTask } from '../../../shell/navGuard';
import { editGuard } from '../../../shell/presentation';
import { createStore } from '../../../stores/createStore';
import { dismissOwnedBy, newNoticeOwner, notify } from '../../common/notices';
import type { ProjectView } from '../../../stores/caseStore';
import type { EditorShot } from '../doc/editorContract';
import { MismatchQuestion, type HashMismatch } from '../hashes/hashCheck';
import {
  crossNotes,
  exportBook,
  exportCross,
  REAL_BUILDERS,
  type Builders,
  type ProgressStep,
  type Written,
} from './exportPipeline';
import type { DocFormat } from './fileNames';

export interface ProgressFile {
  kind: DocFormat;
  name: string;
  path: string;
  /** Empty when not shown (the cross-examination document). */
  size: string;
}

export interface ProgressRecord {
  percent: number;
  detail: { key: string; params?: Record<string, string | number> };
  files: ProgressFile[];
  done: boolean;
  /** The export ended without a document (failed or stopped). */
  ended: boolean;
  error: string;
}

export interface GenerateState {
  busy: boolean;
  stopping: boolean;
  error: string;
  progress: ProgressRecord | null;
  files: GeneratedFile[];
  filesLoading: boolean;
  /** Null while checked. */
  writable: boolean | null;
  /** Shots with a measurable picture; null while read. */
  present: ReadonlySet<number> | null;
  crossCount: number;
  /** Source files whose hashes no longer match, while the question is put. */
  mismatches: HashMismatch[] | null;
}

/** What the screen hands over at the start of an export. */
export interface ExportRequest {
  book: BookSession;
  shots: readonly EditorShot[];
  context: LayoutContext;
  /** The project whose exhibit-source rows the context holds. */
  project: ProjectView;
  caseDir: string;
  folder: string;
  projectName: string;
  caseBookTitle: string;
  print: { compress: boolean; dpi: number };
  openAfter: boolean;
  fileName: (format: DocFormat) => string;
}

const INITIAL: GenerateState = {
  busy: false,
  stopping: false,
  error: '',
  progress: null,
  files: [],
  filesLoading: false,
  writable: null,
  present: null,
  crossCount: 0,
  mismatches: null,
};

/** Megabytes with one decimal and " MB". */
export const megabytes = (bytes: number): string => `${(bytes / (1024 * 1024)).toFixed(1)} MB`;

export class GenerateSession {
  readonly store = createStore<GenerateState>(INITIAL);
  private readonly owner = newNoticeOwner();
  private readonly question = new MismatchQuestion((mismatches) => this.patch({ mismatches }));
  private controller: AbortController | null = null;
  private disposed = false;
  private folder = '';

  constructor(
    readonly projectId: string,
    private readonly builders: Builders = REAL_BUILDERS,
  ) {}

  private patch(p: Partial<GenerateState>): void {
    if (!this.disposed) this.store.update((s) => ({ ...s, ...p }));
  }

  private progress(p: Partial<ProgressRecord>): void {
    const current = this.store.get().progress;
    if (current) this.patch({ progress: { ...current, ...p } });
  }

  /** Reads the shots' picture sizes and the cross-examination notes; answers the clean-up. */
  start(): () => void {
    this.disposed = false;
    void api.shotsPreviewDims(this.projectId).then(
      (dims) => this.patch({ present: new Set(dims.map((d) => d.shotId)) }),
      () => this.patch({ present: new Set() }),
    );
    void crossNotes(this.projectId).then(
      (notes) => this.patch({ crossCount: notes.length }),
      () => this.patch({ crossCount: 0 }),
    );
    return () => {
      this.stop();
      this.question.close();
      this.disposed = true;
      dismissOwnedBy(this.owner);
    };
  }

  /** Checks the folder and lists its documents (again when the project's folders change). */
  setFolder(folder: string): void {
    this.folder = folder;
    this.patch({ writable: folder ? null : false, files: [] });
    if (!folder) return;
    void api.checkDirWritable(folder).then(
      () => this.folder === folder && this.patch({ writable: true }),
      () => this.folder === folder && this.patch({ writable: false }),
    );
    void this.loadFiles();
  }

  /** Lists the folder's documents; a failed read gives an empty list. */
  async loadFiles(): Promise<void> {
    const folder = this.folder;
    if (!folder) return;
    this.patch({ filesLoading: true });
    const files = await api.listGeneratedFiles(folder).catch(() => []);
    if (this.folder === folder) this.patch({ files, filesLoading: false });
  }

  exportBook(format: DocFormat, req: ExportRequest): Promise<void> {
    return this.run(req, format, true, (signal, step) =>
      exportBook(
        {
          format,
          book: req.book.model,
          shots: req.shots,
          context: req.context,
          project: req.project,
          askMismatch: this.question.ask,
          projectId: this.projectId,
          caseDir: req.caseDir,
          folder: req.folder,
          fileName: () => req.fileName(format),
          print: req.print,
          signal,
          step,
        },
        this.builders,
      ),
    );
  }

  exportCross(req: ExportRequest): Promise<void> {
    return this.run(req, 'docx', false, (signal, step) =>
      exportCross(
        {
          book: req.book.model,
          shots: req.shots,
          projectId: this.projectId,
          caseDir: req.caseDir,
          folder: req.folder,
          projectName: req.projectName,
          caseBookTitle: req.caseBookTitle,
          signal,
          step,
        },
        this.builders,
      ),
    );
  }

  private async run(
    req: ExportRequest,
    kind: DocFormat,
    showSize: boolean,
    work: (signal: AbortSignal, step: ProgressStep) => Promise<Written | null>,
  ): Promise<void> {
    if (this.store.get().busy || editGuard() === 'blocked') return;
    if (!req.folder) {
      this.patch({ error: t('doc.err.noOutDir') });
      return;
    }
    const release = registerBackgroundTask();
    const controller = new AbortController();
    this.controller = controller;
    this.patch({
      busy: true,
      stopping: false,
      error: '',
      progress: {
        percent: 0,
        detail: { key: 'export.progress.prepare' },
        files: [],
        done: false,
        ended: false,
        error: '',
      },
    });
    try {
      const written = await work(controller.signal, (percent, key, params) =>
        this.progress({ percent, detail: { key, params } }),
      );
      if (!written) {
        // The user cancelled on a hash mismatch: no document, and nothing printed a stale hash.
        notify('info', t('assemble.notice.export.cancelled'), { owner: this.owner, testId: 'gen-notice-info' });
        this.progress({ detail: { key: 'assemble.notice.export.cancelled' }, ended: true });
        return;
      }
      if (req.openAfter) void api.openFile(written.path).catch(() => undefined);
      notify('ok', t('doc.exported', { name: written.name }), { owner: this.owner, testId: 'gen-notice-ok' });
      void this.loadFiles();
      const size = showSize ? megabytes(written.size) : '';
      this.progress({
        percent: 100,
        detail: { key: 'export.progress.done' },
        done: true,
        files: [{ kind, name: written.name, path: written.path, size }],
      });
    } catch (e) {
      if (isAbortError(e)) this.progress({ detail: { key: 'export.progress.stopped' }, ended: true });
      else {
        const text = errorMessage(e);
        this.patch({ error: text });
        this.progress({ detail: { key: 'export.progress.failed' }, ended: true, error: text });
      }
    } finally {
      release();
      if (this.controller === controller) this.controller = null;
      this.patch({ busy: false, stopping: false });
    }
  }

  answerMismatch(go: boolean): void {
    this.question.answer(go);
  }

  /** Stops the running export; its temporary file is removed. */
  stop(): void {
    if (!this.controller || this.controller.signal.aborted) return;
    this.patch({ stopping: true });
    this.controller.abort();
  }

  /** Removes the progress panel of an ended export. */
  closeProgress(): void {
    if (!this.store.get().busy) this.patch({ progress: null });
  }

  /**
   * Moves a generated file to the Trash after the user confirmed; refused in presentation mode. A
   * failed move shows its text; the list is read again either way.
   */
  async deleteFile(file: GeneratedFile): Promise<void> {
    if (editGuard() === 'blocked') return;
    await api.trashFile(file.path).then(
      () => this.patch({ error: '' }),
      (e: unknown) => this.patch({ error: errorMessage(e) }),
    );
    await this.loadFiles();
  }

  openFile(path: string): void {
    void api.openFile(path).catch((e: unknown) => this.patch({ error: errorMessage(e) }));
  }

  openFolder(path: string): void {
    void api.openInFolder(path).catch((e: unknown) => this.patch({ error: errorMessage(e) }));
  }
}
