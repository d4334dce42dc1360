// The rule export's settings in the project's `setting`: the page layout (`layout`) and the picture
// compression (`compress`), each kept as a simple, an advanced and a default set with the mode
// that picks the set the panel edits. Values are read with their defaults and bounds here; the
// compression's longest edge and resolution percentage are kept in step against the largest
// picture side L.
import { isPlainObject } from '../../../platform/localStore';

export type SetMode = 'simple' | 'advanced';
export type SortMode = 'pointAsc' | 'pointDesc' | 'nameAsc' | 'nameDesc';
export const SORT_MODES: readonly SortMode[] = ['pointAsc', 'pointDesc', 'nameAsc', 'nameDesc'];

export interface LayoutSet {
  cols: number;
  rows: number;
  marginPt: number;
  fillPct: number;
  headerText: string;
  showPageNo: boolean;
  showFileName: boolean;
  showTotalPages: boolean;
  pageStart: number;
  verticalFirst: boolean;
  evidenceList: boolean;
  sortMode: SortMode;
  landscape: boolean;
}

export interface CompressSet {
  /** "png" or "jpeg" (every stored value but "png" reads as JPEG). */
  format: 'png' | 'jpeg';
  quality: number;
  /** Longest edge in pixels; 0: no resizing. */
  maxWidth: number;
  resPct: number;
}

export interface SettingGroup<T> {
  mode: SetMode;
  simple: T;
  advanced: T;
  default: T;
  [key: string]: unknown;
}

const obj = (v: unknown): Record<string, unknown> => (isPlainObject(v) ? v : {});
const num = (v: unknown, fallback: number) => (typeof v === 'number' && Number.isFinite(v) ? v : fallback);
const bool = (v: unknown, fallback: boolean) => (typeof v === 'boolean' ? v : fallback);
export const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

/** A number typed into a field: parsed and clamped, or the fallback when it does not parse. */
export function parseBounded(text: string | number, lo: number, hi: number, fallback: number): number {
  const v = typeof text === 'number' ? text : Number.parseFloat(text);
  return Number.isFinite(v) ? clamp(v, lo, hi) : fallback;
}

export function readLayout(stored: unknown): LayoutSet {
  const s = obj(stored);
  const sort = SORT_MODES.includes(s.sortMode as SortMode) ? (s.sortMode as SortMode) : 'pointAsc';
  return {
    cols: Math.round(clamp(num(s.cols, 3), 1, 6)),
    rows: Math.round(clamp(num(s.rows, 2), 1, 6)),
    marginPt: num(s.marginPt, 30),
    fillPct: num(s.fillPct, 95),
    headerText: typeof s.headerText === 'string' ? s.headerText : '',
    showPageNo: bool(s.showPageNo, true),
    showFileName: bool(s.showFileName, true),
    showTotalPages: bool(s.showTotalPages, true),
    pageStart: Math.round(num(s.pageStart, 1)),
    verticalFirst: bool(s.verticalFirst, false),
    evidenceList: bool(s.evidenceList, true),
    sortMode: sort,
    landscape: bool(s.landscape, false),
  };
}

export function readCompress(stored: unknown): CompressSet {
  const s = obj(stored);
  return {
    format: s.format === 'png' ? 'png' : 'jpeg',
    quality: num(s.quality, 80),
    maxWidth: Math.max(0, Math.round(num(s.maxWidth, 0))),
    resPct: num(s.resPct, 100),
  };
}

function readGroup<T>(stored: unknown, read: (v: unknown) => T): SettingGroup<T> {
  const s = obj(stored);
  return {
    ...s,
    mode: s.mode === 'advanced' ? 'advanced' : 'simple',
    simple: read(s.simple),
    advanced: read(s.advanced),
    default: read(s.default),
  };
}

export const layoutGroup = (setting: Record<string, unknown>) => readGroup(setting.layout, readLayout);
export const compressGroup = (setting: Record<string, unknown>) => readGroup(setting.compress, readCompress);

/** The set of the group's mode. */
export const currentSet = <T>(g: SettingGroup<T>): T => g[g.mode];

/** The group with the set of its mode replaced. */
export const withCurrentSet = <T>(g: SettingGroup<T>, set: T): SettingGroup<T> => ({ ...g, [g.mode]: set });

/** Switches the layout mode; an empty header of the new set is filled with the project name. */
export function switchLayoutMode(g: SettingGroup<LayoutSet>, mode: SetMode, projectName: string) {
  const next = g[mode];
  return { ...g, mode, [mode]: next.headerText ? next : { ...next, headerText: projectName } };
}

/** Both editable sets with an empty header filled with the project name; null when none was empty. */
export function withHeadersFilled(g: SettingGroup<LayoutSet>, projectName: string): SettingGroup<LayoutSet> | null {
  if (!projectName || (g.simple.headerText && g.advanced.headerText)) return null;
  const fill = (s: LayoutSet) => (s.headerText ? s : { ...s, headerText: projectName });
  return { ...g, simple: fill(g.simple), advanced: fill(g.advanced) };
}

// --- longest edge and resolution percentage against the largest picture side L ---------------

/** The percentage p sets the longest edge to that share of L. */
export function withResPct(s: CompressSet, p: number, largest: number): CompressSet {
  return { ...s, resPct: p, maxWidth: largest > 0 ? Math.max(1, Math.round((largest * p) / 100)) : 0 };
}

/** The longest edge m sets the percentage to its share of L (10 to 100), 100 when either is unknown. */
export function withMaxEdge(s: CompressSet, m: number, largest: number): CompressSet {
  const resPct = m > 0 && largest > 0 ? clamp(Math.round((m * 100) / largest), 10, 100) : 100;
  return { ...s, maxWidth: m, resPct };
}

/**
 * When L first becomes known: a stored edge with the percentage at 100 gives the percentage;
 * otherwise the percentage gives the edge.
 */
export function withLargestKnown(s: CompressSet, largest: number): CompressSet {
  if (s.maxWidth > 0 && s.resPct === 100) return withMaxEdge(s, s.maxWidth, largest);
  return withResPct(s, s.resPct, largest);
}
