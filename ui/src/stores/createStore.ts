// The page's one store primitive: a value, a way to change it and a way to hear of changes.
// Every store of the page (case, tags, settings, navigation, the player's and the strip's
// session state, the book's edit session) is one of these; React reads it with `useStore`.
import { useCallback, useRef, useSyncExternalStore } from 'react';

export interface Store<T> {
  /** The current value. The same object until the next change. */
  get(): T;
  /** Calls `fn` after every change; returns the unsubscribe. */
  subscribe(fn: () => void): () => void;
  /** Replaces the value with `next(current)`; listeners run only when the value changed (by identity). */
  update(next: (current: T) => T): void;
  /** Replaces the value outright. */
  set(value: T): void;
}

export function createStore<T>(initial: T): Store<T> {
  let value = initial;
  const listeners = new Set<() => void>();
  const set = (nextValue: T): void => {
    if (Object.is(nextValue, value)) return;
    value = nextValue;
    // A listener may unsubscribe itself or others while we notify: iterate a copy.
    for (const fn of [...listeners]) fn();
  };
  return {
    get: () => value,
    subscribe(fn) {
      listeners.add(fn);
      return () => {
        listeners.delete(fn);
      };
    },
    update: (next) => set(next(value)),
    set,
  };
}

/**
 * Reads a selection of a store and re-renders when that selection changes (compared with
 * `equal`, by identity unless given). `select` may return a fresh object each call as long as
 * `equal` says when two are the same.
 */
export function useStore<T, S = T>(
  store: Pick<Store<T>, 'get' | 'subscribe'>,
  select: (value: T) => S = (v) => v as unknown as S,
  equal: (a: S, b: S) => boolean = Object.is,
): S {
  const last = useRef<{ value: T; selected: S } | null>(null);
  const getSelection = useCallback(() => {
    const value = store.get();
    const prev = last.current;
    if (prev && Object.is(prev.value, value)) return prev.selected;
    const selected = select(value);
    if (prev && equal(prev.selected, selected)) {
      last.current = { value, selected: prev.selected };
      return prev.selected;
    }
    last.current = { value, selected };
    return selected;
    // `select` and `equal` are usually inline functions: the selection is recomputed on store
    // changes, which is what matters; a changed selector takes effect with the next change.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [store]);
  return useSyncExternalStore(store.subscribe, getSelection, getSelection);
}

/** Shallow equality of two plain objects or arrays, for selections that build a new one. */
export function shallowEqual<T>(a: T, b: T): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  const ka = Object.keys(a as object);
  const kb = Object.keys(b as object);
  if (ka.length !== kb.length) return false;
  const ra = a as Record<string, unknown>;
  const rb = b as Record<string, unknown>;
  return ka.every((k) => Object.prototype.hasOwnProperty.call(rb, k) && Object.is(ra[k], rb[k]));
}
