// Undo and redo of the item list: every change pushes the list it replaces (the oldest entry goes
// beyond 50) and empties the redo stack; undo and redo move lists between the two stacks.

export const HISTORY_LIMIT = 50;

export interface History<T> {
  current: T;
  undo: T[];
  redo: T[];
}

export const startHistory = <T>(current: T): History<T> => ({ current, undo: [], redo: [] });

const keepLast = <T>(list: T[]) => (list.length > HISTORY_LIMIT ? list.slice(list.length - HISTORY_LIMIT) : list);

export function change<T>(h: History<T>, next: T): History<T> {
  return { current: next, undo: keepLast([...h.undo, h.current]), redo: [] };
}

export function undo<T>(h: History<T>): History<T> {
  if (h.undo.length === 0) return h;
  return {
    current: h.undo[h.undo.length - 1],
    undo: h.undo.slice(0, -1),
    redo: [h.current, ...h.redo].slice(0, HISTORY_LIMIT),
  };
}

export function redo<T>(h: History<T>): History<T> {
  if (h.redo.length === 0) return h;
  return { current: h.redo[0], undo: keepLast([...h.undo, h.current]), redo: h.redo.slice(1) };
}

/** Replaces the list without touching the stacks (the "Clear" action). */
export const replace = <T>(h: History<T>, next: T): History<T> => ({ ...h, current: next });
