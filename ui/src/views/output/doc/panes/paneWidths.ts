// The widths of the editor's outline and inspector panes, kept in local storage
// `qorvex.doc.panes` as {left, right} (both numbers, else 236 and 272 pixels), and how much of
// them a narrow editor shows.
import { readJson, writeJson, isPlainObject } from '../../../../platform/localStore';

export const PANES_KEY = 'qorvex.doc.panes';
export const DEFAULT_PANES = { left: 236, right: 272 };
export const PANE_MIN = 160;
export const PANE_MAX = 480;
/** The two splitters between the panes. */
export const SPLITTERS = 12;
/** The page area keeps room for a whole A4 or Letter page at half size with its margins. */
export const PAGES_MIN = 460;

export interface PaneWidths {
  left: number;
  right: number;
}

const isNumber = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

export function readPaneWidths(): PaneWidths {
  const v = readJson(PANES_KEY);
  return isPlainObject(v) && isNumber(v.left) && isNumber(v.right) ? { left: v.left, right: v.right } : DEFAULT_PANES;
}

export const storePaneWidths = (w: PaneWidths): void => writeJson(PANES_KEY, w);

export const clampPane = (px: number): number => Math.min(PANE_MAX, Math.max(PANE_MIN, px));

/**
 * The side panes' widths as shown in an editor `editorWidth` pixels wide: unchanged when the page
 * area keeps at least `PAGES_MIN` pixels, else both panes give up width in proportion to their
 * size, neither below `PANE_MIN` (nor below half the room left when even that does not fit).
 * The stored widths are not touched, so a wider window shows them again.
 */
export function fitPaneWidths(w: PaneWidths, editorWidth: number): PaneWidths {
  const room = Math.max(0, editorWidth - SPLITTERS - PAGES_MIN);
  const total = w.left + w.right;
  if (total <= room) return w;
  const floor = Math.min(PANE_MIN, room / 2);
  const share = (px: number) => Math.min(px, Math.max(floor, Math.floor((px * room) / total)));
  const right = Math.min(share(w.right), Math.max(floor, room - share(w.left)));
  return { left: Math.min(w.left, Math.max(floor, room - right)), right };
}
