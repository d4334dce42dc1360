// The annotation list of the shot being edited in the viewer: history, the dirty mark, saving and
// the automatic save 1.2 s after the last change. Saves run one after the other; a change made
// while a save is on its way keeps the list dirty, so the next save stores it.
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import type { AnnotationItem } from '../../annotations/items';
import { change, redo, replace, startHistory, undo, type History } from './editor/history';

export const AUTOSAVE_MS = 1200;

export interface SessionState {
  shotId: number | null;
  history: History<AnnotationItem[]>;
  dirty: boolean;
  saveError: string;
}

export interface AnnotationSession {
  state(): SessionState;
  subscribe(fn: () => void): () => void;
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
  let s: SessionState = { shotId: null, history: startHistory([]), dirty: false, saveError: '' };
  const listeners = new Set<() => void>();
  let timer: ReturnType<typeof setTimeout> | undefined;
  let queue: Promise<boolean> = Promise.resolve(true);

  const set = (patch: Partial<SessionState>) => {
    s = { ...s, ...patch };
    for (const fn of [...listeners]) fn();
  };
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
    if (!s.dirty || s.shotId === null) return true;
    cancelTimer();
    const { shotId } = s;
    const items = s.history.current;
    try {
      await api.shotAnnotationSave(shotId, items);
    } catch (e) {
      if (s.shotId === shotId) set({ saveError: errorMessage(e) });
      return false;
    }
    if (s.shotId !== shotId) return true;
    const unchanged = s.history.current === items;
    set({ dirty: !unchanged, saveError: '' });
    return unchanged || saveNow();
  }

  const session: AnnotationSession = {
    state: () => s,
    subscribe(fn) {
      listeners.add(fn);
      return () => {
        listeners.delete(fn);
      };
    },
    load(shotId, items) {
      cancelTimer();
      set({ shotId, history: startHistory(items), dirty: false, saveError: '' });
    },
    change: (items) => edited(change(s.history, items)),
    undo() {
      if (s.history.undo.length) edited(undo(s.history));
    },
    redo() {
      if (s.history.redo.length) edited(redo(s.history));
    },
    clear: () => edited(replace(s.history, [])),
    save() {
      queue = queue.then(saveNow, saveNow);
      return queue;
    },
    dispose: cancelTimer,
  };
  return session;
}
