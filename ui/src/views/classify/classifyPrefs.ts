// The classify tab's remembered layout (local storage): grid or list, the card width, the list's
// column widths and thumbnail size, the pane widths and the split of the left pane. Anything out of
// range or unreadable falls back to the default.
import { isPlainObject, readJson, readKey, writeJson, writeKey } from '../../platform/localStore';

export const KEYS = {
  view: 'qorvex.classify.view',
  col: 'qorvex.classify.col',
  colw: 'qorvex.classify.colw',
  listThumb: 'qorvex.classify.listthumb',
  panes: 'qorvex.classify.panes',
  sideSplit: 'qorvex.classify.sidesplit',
} as const;

export const COL_MIN = 110;
export const COL_MAX = 640;
export const COL_STEP = 60;
export const LIST_COLUMNS = [34, 96, 150, 110, 76, 300, 92] as const;
export const LIST_COLUMN_MIN = 48;
export const THUMB_MIN = 36;
export const THUMB_MAX = 260;
export const THUMB_STEP = 20;
export const PANE_MIN = 140;
export const PANE_MAX = 480;

const inRange = (v: unknown, lo: number, hi: number): v is number =>
  typeof v === 'number' && Number.isFinite(v) && v >= lo && v <= hi;
const num = (text: string | null) => (text === null || text.trim() === '' ? NaN : Number(text));

export type ViewMode = 'grid' | 'list';

export const readViewMode = (): ViewMode => (readKey(KEYS.view) === 'list' ? 'list' : 'grid');
export const storeViewMode = (v: ViewMode) => writeKey(KEYS.view, v);

/** The stored card width, or null for the automatic width. */
export function readCardWidth(): number | null {
  const v = num(readKey(KEYS.col));
  return inRange(v, COL_MIN, COL_MAX) ? v : null;
}
export const storeCardWidth = (w: number) => writeKey(KEYS.col, String(w));

export function readColumnWidths(): number[] {
  const v = readJson(KEYS.colw);
  return Array.isArray(v) && v.length === LIST_COLUMNS.length && v.every((w) => inRange(w, LIST_COLUMN_MIN, 4000))
    ? (v as number[])
    : [...LIST_COLUMNS];
}
export const storeColumnWidths = (w: number[]) => writeJson(KEYS.colw, w);

export function readListThumb(): number {
  const v = num(readKey(KEYS.listThumb));
  return inRange(v, THUMB_MIN, THUMB_MAX) ? v : 56;
}
export const storeListThumb = (v: number) => writeKey(KEYS.listThumb, String(v));

export interface Panes {
  side: number;
  detail: number;
}

export const clampPane = (w: number) => Math.round(Math.min(PANE_MAX, Math.max(PANE_MIN, w)));

export function readPanes(): Panes {
  const v = readJson(KEYS.panes);
  const o = isPlainObject(v) ? v : {};
  return {
    side: inRange(o.side, PANE_MIN, PANE_MAX) ? o.side : 208,
    detail: inRange(o.detail, PANE_MIN, PANE_MAX) ? o.detail : 300,
  };
}
export const storePanes = (p: Panes) => writeJson(KEYS.panes, p);

export const clampSplit = (v: number) => Math.min(0.8, Math.max(0.25, v));
export function readSideSplit(): number {
  const v = num(readKey(KEYS.sideSplit));
  return inRange(v, 0.25, 0.8) ? v : 0.6;
}
export const storeSideSplit = (v: number) => writeKey(KEYS.sideSplit, String(v));
