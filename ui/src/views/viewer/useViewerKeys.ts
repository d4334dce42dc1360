// The viewer window's keys: Delete/Backspace removes the selected item (select tool), Cmd/Ctrl+S
// saves, +Z undoes, +Shift+Z and +Y redo, Escape closes, Left/Right page, "+"/"=" and "-" zoom.
// Keys typed into a field belong to the field; a key another handler took (Escape closing the
// tool options) is left alone.
import { useEffect, useRef } from 'react';

export interface KeyActions {
  deleteSelected: () => boolean;
  save: () => void;
  undo: () => void;
  redo: () => void;
  close: () => void;
  prev: () => void;
  next: () => void;
  zoomBy: (factor: number) => void;
}

function inField(target: EventTarget | null): boolean {
  const el = target as HTMLElement | null;
  return !!el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA' || el.isContentEditable);
}

/** The action of a key press, or null when the viewer does not handle it. */
export function keyAction(
  e: Pick<KeyboardEvent, 'key' | 'metaKey' | 'ctrlKey' | 'shiftKey'>,
  a: KeyActions,
): (() => unknown) | null {
  const mod = e.metaKey || e.ctrlKey;
  const key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
  if (mod && key === 's') return a.save;
  if (mod && key === 'z') return e.shiftKey ? a.redo : a.undo;
  if (mod && key === 'y') return a.redo;
  if (mod) return null;
  switch (key) {
    case 'Delete':
    case 'Backspace':
      return a.deleteSelected;
    case 'Escape':
      return a.close;
    case 'ArrowLeft':
      return a.prev;
    case 'ArrowRight':
      return a.next;
    case '+':
    case '=':
      return () => a.zoomBy(1.25);
    case '-':
      return () => a.zoomBy(1 / 1.25);
    default:
      return null;
  }
}

export function useViewerKeys(actions: KeyActions): void {
  const ref = useRef(actions);
  ref.current = actions;
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.defaultPrevented || inField(e.target)) return;
      const action = keyAction(e, ref.current);
      if (!action) return;
      // Delete without a selection is not handled, so the key keeps its default.
      if (action === ref.current.deleteSelected && !ref.current.deleteSelected()) return;
      e.preventDefault();
      if (action !== ref.current.deleteSelected) action();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}
