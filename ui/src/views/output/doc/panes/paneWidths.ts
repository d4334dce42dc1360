// The widths of the editor's outline and inspector panes, kept in local storage
// `qorvex.doc.panes` as {left, right} (both numbers, else 236 and 272 pixels), and the editor's
// columns that narrow them in a narrow window.
import { readJson, writeJson, isPlainObject } from '../../../../platform/localStore';

export const PANES_KEY = 'qorvex.doc.panes';
export const DEFAULT_PANES = { left: 236, right: 272 };
export const PANE_MIN = 160;
export const PANE_MAX = 480;
export const SPLITTER = 6;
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
 * The share of the side panes' room that the inspector gets when both panes cannot have their
 * widths: its tab labels and its selects (paper sizes such as "Letter（8.5×11in）") need more room
 * than the outline's rows, which wrap or cut their summaries.
 */
export const INSPECTOR_SHARE = 0.6;

/**
 * The editor's grid columns: outline, splitter, pages, splitter, inspector. When the page area
 * would get less than `PAGES_MIN` pixels the side panes shrink into the room that is left: each
 * takes its share of it (the inspector `INSPECTOR_SHARE`, the outline the rest) or all that the
 * other pane leaves, up to its own width. The stored widths are not touched, so a wider window
 * shows them again.
 */
export function paneColumns(w: PaneWidths): string {
  const room = `(100% - ${PAGES_MIN + 2 * SPLITTER}px)`;
  const side = (own: number, other: number, share: number) =>
    `max(0px, min(${own}px, max(${room} * ${share}, ${room} - ${other}px)))`;
  const left = side(w.left, w.right, 1 - INSPECTOR_SHARE);
  const right = side(w.right, w.left, INSPECTOR_SHARE);
  return `${left} ${SPLITTER}px minmax(${PAGES_MIN}px, 1fr) ${SPLITTER}px ${right}`;
}

/** The side panes' widths as the editor's grid shows them now, or null before it is laid out. */
export function shownPaneWidths(editor: HTMLElement): PaneWidths | null {
  const px = getComputedStyle(editor).gridTemplateColumns.split(' ').map(parseFloat);
  return px.length === 5 && px.every((v) => Number.isFinite(v)) ? { left: px[0], right: px[4] } : null;
}
