// Cmd/Ctrl+Z undoes and Cmd/Ctrl+Shift+Z redoes anywhere in the window, except inside a text
// field, where the keys keep their own meaning for the text being typed.
import { useEffect } from 'react';
import type { BookSession } from '../../../book';

const editable = (target: EventTarget | null) =>
  target instanceof HTMLElement && (target.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName));

export function useEditorKeys(session: BookSession | null): void {
  useEffect(() => {
    if (!session) return;
    const onKey = (e: KeyboardEvent) => {
      if (!(e.metaKey || e.ctrlKey) || e.key.toLowerCase() !== 'z' || editable(e.target)) return;
      e.preventDefault();
      if (e.shiftKey) session.redo();
      else session.undo();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [session]);
}
