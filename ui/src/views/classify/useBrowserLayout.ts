// The sizes of the grid and the list, remembered: the card width (automatic until zoomed), the list
// thumbnail size (steps of 20; the thumbnail column follows, at least 60 px) and the column widths.
import { useCallback, useState } from 'react';
import {
  COL_MAX,
  COL_MIN,
  readCardWidth,
  readColumnWidths,
  readListThumb,
  storeCardWidth,
  storeColumnWidths,
  storeListThumb,
  THUMB_MAX,
  THUMB_MIN,
} from './classifyPrefs';

export interface BrowserLayout {
  /** The stored card width, or null while automatic. */
  cardWidth: number | null;
  /** The width the grid shows now (reported by the grid). */
  shownCardWidth: number;
  thumb: number;
  widths: number[];
  zoomCards: (delta: number) => void;
  reportCardWidth: (w: number) => void;
  resizeThumb: (delta: number) => void;
  setWidths: (update: (w: number[]) => number[]) => void;
  storeWidths: () => void;
}

export function useBrowserLayout(): BrowserLayout {
  const [cardWidth, setCardWidth] = useState<number | null>(readCardWidth);
  const [shownCardWidth, reportCardWidth] = useState(0);
  const [thumb, setThumb] = useState(readListThumb);
  const [widths, setWidthsState] = useState(readColumnWidths);

  const zoomCards = useCallback(
    (delta: number) => {
      const next = Math.min(COL_MAX, Math.max(COL_MIN, (cardWidth ?? shownCardWidth) + delta));
      setCardWidth(next);
      storeCardWidth(next);
    },
    [cardWidth, shownCardWidth],
  );
  const resizeThumb = useCallback(
    (delta: number) => {
      const next = Math.min(THUMB_MAX, Math.max(THUMB_MIN, thumb + delta));
      const cols = widths.map((w, i) => (i === 1 ? Math.max(60, w + next - thumb) : w));
      setThumb(next);
      setWidthsState(cols);
      storeListThumb(next);
      storeColumnWidths(cols);
    },
    [thumb, widths],
  );
  return {
    cardWidth,
    shownCardWidth,
    thumb,
    widths,
    zoomCards,
    reportCardWidth,
    resizeThumb,
    setWidths: setWidthsState,
    storeWidths: () => storeColumnWidths(widths),
  };
}
