// The annotation list of the shot being edited in the viewer: history, the dirty mark, saving and
// the automatic save 1.2 s after the last change. Saves run one after the other; a change made
// while a save is on its way keeps the list dirty, so the next save stores it.
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import type { AnnotationItem } from '../../annotations/items';
import { createStore, type Store } from '../../stores/createStore';
import { change, redo, replace, startHistory, undo, type History } from './editor/history';

export const AUTOSAVE_MS = 1200;

export interface SessionState {
  shotId: number | null;
  history: History<AnnotationItem[]>;
  dirty: boolean;
  saveError: string;
}

export interface AnnotationSession {
  /** The session's state; React reads it with `useStore(session.store)`. */
  store: Store<SessionState>;
  state(): SessionState;
  load(shotId: number | null, items: AnnotationItem[]): void;
  change(items: AnnotationItem[]): void;
  undo(): void;
  redo(): void;
  clear(): void;
  /** Stores a dirty list; true when nothing is left unsaved. */
  save(): Promise<boolean>;
  dispose(): void;
}

export function createAnnotationSession(): AnnotationSession {
  const store = createStore<SessionState>({ shotId: null, history: startHistory([]), dirty: false, saveError: '' });
  let timer: ReturnType<typeof setTimeout> | undefined;
  let queue: Promise<boolean> = Promise.resolve(true);

  const set = (patch: Partial<SessionState>) => store.update((s) => ({ ...s, ...patch }));
  const cancelTimer = () => {
    clearTimeout(timer);
    timer = undefined;
  };
  const edited = (history: History<AnnotationItem[]>) => {
    set({ history, dirty: true });
    cancelTimer();
    timer = setTimeout(() => void session.save(), AUTOSAVE_MS);
  };

  async function saveNow(): Promise<boolean> {
    const start = store.get();
    if (!start.dirty || start.shotId === null) return true;
    cancelTimer();
    const { shotId } = start;
    const items = start.history.current;
    try {
      await api.shotAnnotationSave(shotId, items);
    } catch (e) {
      if (store.get().shotId === shotId) set({ saveError: errorMessage(e) });
      return false;
    }
    if (store.get().shotId !== shotId) return true;
    const unchanged = store.get().history.current === items;
    set({ dirty: !unchanged, saveError: '' });
    return unchanged || saveNow();
  }

  const session: AnnotationSession = {
    store,
    state: store.get,
    load(shotId, items) {
      cancelTimer();
      set({ shotId, history: startHistory(items), dirty: false, saveError: '' });
    },
    change: (items) => edited(change(store.get().history, items)),
    undo() {
      if (store.get().history.undo.length) edited(undo(store.get().history));
    },
    redo() {
      if (store.get().history.redo.length) edited(redo(store.get().history));
    },
    clear: () => edited(replace(store.get().history, [])),
    save() {
      queue = queue.then(saveNow, saveNow);
      return queue;
    },
    dispose: cancelTimer,
  };
  return session;
}
