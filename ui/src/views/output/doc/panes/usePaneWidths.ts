// The pane widths of the editor with their splitters' drag handling.
import { useCallback, useRef, useState } from 'react';
import { clampPane, readPaneWidths, storePaneWidths, type PaneWidths } from './paneWidths';

export function usePaneWidths() {
  const [widths, setWidths] = useState<PaneWidths>(readPaneWidths);
  const atStart = useRef<PaneWidths | null>(null);
  const latest = useRef(widths);
  latest.current = widths;

  const drag = useCallback((side: 'left' | 'right', dx: number) => {
    atStart.current ??= latest.current;
    const from = atStart.current;
    // The outline grows to the right, the inspector to the left.
    const next =
      side === 'left' ? { ...from, left: clampPane(from.left + dx) } : { ...from, right: clampPane(from.right - dx) };
    latest.current = next;
    setWidths(next);
  }, []);
  const done = useCallback(() => {
    atStart.current = null;
    storePaneWidths(latest.current);
  }, []);
  return { widths, drag, done };
}
