// The pane widths of the editor with their splitters' drag handling.
import { useCallback, useRef, useState } from 'react';
import { clampPane, readPaneWidths, storePaneWidths, type PaneWidths } from './paneWidths';

/**
 * `shown` gives the widths a drag starts from when the editor shows less than the stored widths
 * (a narrow window), so that the pane follows the mouse at once.
 */
export function usePaneWidths(shown: (stored: PaneWidths) => PaneWidths = (w) => w) {
  const [widths, setWidths] = useState<PaneWidths>(readPaneWidths);
  const atStart = useRef<PaneWidths | null>(null);
  const latest = useRef(widths);
  latest.current = widths;
  const shownNow = useRef(shown);
  shownNow.current = shown;

  const drag = useCallback((side: 'left' | 'right', dx: number) => {
    atStart.current ??= shownNow.current(latest.current);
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
