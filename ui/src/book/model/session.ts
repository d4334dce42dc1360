// The book being edited: one edit function with undo and redo (100 steps each) and the draft
// save, 500 ms after the last change, through `doc_draft_save`. Automatic follow-ups replace the
// book without an undo step or a save. Presentation mode refuses edits and schedules no save.
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import { t } from '../../i18n/translate';
import { DEMO_BLOCKED, editGuard, isPresenting } from '../../shell/presentation';
import { onWindowFlush } from '../../platform/windowClosing';
import { createStore, type Store } from '../../stores/createStore';
import { trackWrite } from '../../stores/pendingWrites';
import type { DocModel } from './types';

export const UNDO_LIMIT = 100;
export const SAVE_DELAY_MS = 500;

export type SaveState = 'saved' | 'saving';

export interface BookSessionState {
  model: DocModel;
  canUndo: boolean;
  canRedo: boolean;
  saveState: SaveState;
  /** The text of the last failed save, or empty. */
  error: string;
}

/** Stores a draft and answers its new revision. */
export type SaveDraft = (projectId: string, modelText: string, expectedRevision: number | null) => Promise<number>;

const saveWithApi: SaveDraft = async (projectId, text, expected) =>
  Number(await api.docDraftSave(projectId, text, expected));

export class BookSession {
  private undoStack: DocModel[] = [];
  private redoStack: DocModel[] = [];
  private timer: ReturnType<typeof setTimeout> | null = null;
  /** The session's state in the page's store primitive: read it in React with `useStore(session.store)`. */
  readonly store: Store<BookSessionState>;

  constructor(
    readonly projectId: string,
    model: DocModel,
    private revision: number | null,
    private readonly saveDraft: SaveDraft = saveWithApi,
  ) {
    this.store = createStore<BookSessionState>({
      model,
      canUndo: false,
      canRedo: false,
      saveState: 'saved',
      error: '',
    });
  }

  private get state(): BookSessionState {
    return this.store.get();
  }

  get model(): DocModel {
    return this.state.model;
  }

  get lastRevision(): number | null {
    return this.revision;
  }

  /** The current state: a new object after every change. */
  snapshot = (): BookSessionState => this.state;

  private set(patch: Partial<BookSessionState>): void {
    this.store.update((s) => ({
      ...s,
      ...patch,
      canUndo: this.undoStack.length > 0,
      canRedo: this.redoStack.length > 0,
    }));
  }

  /** Applies a change; a change that answers the same book does nothing. Refused while presenting. */
  edit(change: (model: DocModel) => DocModel): boolean {
    if (editGuard() === 'blocked') return false;
    const next = change(this.state.model);
    if (next === this.state.model) return false;
    this.undoStack.push(this.state.model);
    if (this.undoStack.length > UNDO_LIMIT) this.undoStack.shift();
    this.redoStack = [];
    this.set({ model: next });
    this.scheduleSave();
    return true;
  }

  undo(): void {
    const previous = this.undoStack.pop();
    if (!previous) return;
    this.redoStack.unshift(this.state.model);
    if (this.redoStack.length > UNDO_LIMIT) this.redoStack.pop();
    this.set({ model: previous });
    this.scheduleSave();
  }

  redo(): void {
    const next = this.redoStack.shift();
    if (!next) return;
    this.undoStack.push(this.state.model);
    if (this.undoStack.length > UNDO_LIMIT) this.undoStack.shift();
    this.set({ model: next });
    this.scheduleSave();
  }

  /** Replaces the book without an undo step or a save (automatic follow-ups, reloads). */
  replace(model: DocModel): void {
    if (model !== this.state.model) this.set({ model });
  }

  private scheduleSave(): void {
    if (isPresenting()) return;
    this.cancelSave();
    this.set({ saveState: 'saving' });
    this.timer = setTimeout(() => {
      this.timer = null;
      void this.save();
    }, SAVE_DELAY_MS);
  }

  private cancelSave(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
  }

  private async save(): Promise<void> {
    const model = this.state.model;
    try {
      this.revision = await trackWrite(this.saveDraft(this.projectId, JSON.stringify(model), null));
      if (this.timer === null) this.set({ saveState: 'saved', error: '' });
    } catch (e) {
      const text = e instanceof Error && e.message === DEMO_BLOCKED ? t('demo.readonly.toast') : errorMessage(e);
      this.set({ saveState: 'saved', error: text });
    }
  }

  /**
   * The refresh's save: a pending save is dropped and the book is stored at once against the last
   * known revision; a failure (such as a conflict) is ignored.
   */
  async saveNow(): Promise<void> {
    this.cancelSave();
    try {
      this.revision = await trackWrite(this.saveDraft(this.projectId, JSON.stringify(this.state.model), this.revision));
    } catch {
      // The refresh goes on with the stored draft as it is.
    }
    this.set({ saveState: 'saved' });
  }

  /** The editor is closing: a pending save is made at once (and tracked), so that no edit is lost. */
  dispose(): void {
    void this.flush();
  }

  /** Makes a pending save at once and waits for it; nothing when no save is pending. */
  async flush(): Promise<void> {
    if (this.timer === null) return;
    this.cancelSave();
    await this.save();
  }

  /**
   * Makes closing the window store a pending save first (its editor calls this while it shows the
   * session); returns the function that removes the registration.
   */
  registerWindowFlush(): () => void {
    return onWindowFlush(() => this.flush());
  }
}
