// The overview of the pictures of a rule export: counts and sizes, the most frequent resolutions
// and height/width ratios, and the cell a picture gets on an A4 page printed at 300 dpi with 92 %
// of the cell used, from which the longest edge worth keeping is suggested.

export interface StatPicture {
  width: number | null;
  height: number | null;
  size: number | null;
}

export interface Frequent {
  label: string;
  count: number;
}

export interface ShotStatistics {
  count: number;
  totalBytes: number;
  averageBytes: number;
  resolutions: Frequent[];
  ratios: Frequent[];
  cell: { width: number; height: number };
  oversize: number;
  suggested: { width: number; height: number };
  /** The larger side of the suggested size. */
  suggestedEdge: number;
  /** The share of the area that remains, in percent. */
  expectedPct: number;
}

export interface PageGrid {
  cols: number;
  rows: number;
  marginPt: number;
  landscape: boolean;
}

const A4: [number, number] = [595.28, 841.89];
const CELL_USED = 0.92;
const DPI = 300;

/** The cell of the grid in pixels at 300 dpi, 92 % of it used. */
export function cellPixels(g: PageGrid): { width: number; height: number } {
  const [pageW, pageH] = g.landscape ? [A4[1], A4[0]] : A4;
  const px = (pt: number) => Math.round(pt * CELL_USED * (DPI / 72));
  return {
    width: px((pageW - 2 * g.marginPt) / g.cols),
    height: px((pageH - 2 * g.marginPt) / g.rows),
  };
}

/** The three most frequent keys, count descending, the first seen first on ties. */
function topThree(keys: string[]): Frequent[] {
  const counts = new Map<string, number>();
  for (const k of keys) counts.set(k, (counts.get(k) ?? 0) + 1);
  return [...counts.entries()]
    .map(([label, count]) => ({ label, count }))
    .sort((a, b) => b.count - a.count)
    .slice(0, 3);
}

const sized = (p: StatPicture): p is StatPicture & { width: number; height: number } =>
  (p.width ?? 0) > 0 && (p.height ?? 0) > 0;

export function shotStatistics(pictures: readonly StatPicture[], grid: PageGrid): ShotStatistics {
  const totalBytes = pictures.reduce((sum, p) => sum + Math.max(0, p.size ?? 0), 0);
  const withSize = pictures.filter(sized);
  const cell = cellPixels(grid);
  let oversize = 0;
  let smallest: { scale: number; width: number; height: number } | null = null;
  for (const p of withSize) {
    const scale = Math.min(cell.width / p.width, cell.height / p.height);
    if (scale >= 1) continue;
    oversize += 1;
    if (!smallest || scale < smallest.scale) smallest = { scale, width: p.width, height: p.height };
  }
  const suggested = smallest
    ? { width: Math.round(smallest.width * smallest.scale), height: Math.round(smallest.height * smallest.scale) }
    : { ...cell };
  return {
    count: pictures.length,
    totalBytes,
    averageBytes: pictures.length > 0 ? totalBytes / pictures.length : 0,
    resolutions: topThree(withSize.map((p) => `${p.width}×${p.height}`)),
    ratios: topThree(withSize.map((p) => `${(p.height / p.width).toFixed(2)}:1`)),
    cell,
    oversize,
    suggested,
    suggestedEdge: Math.max(suggested.width, suggested.height),
    expectedPct: smallest ? Math.max(1, Math.round(smallest.scale ** 2 * 100)) : 100,
  };
}

/** The largest width or height among the pictures (0 when none is known). */
export function largestSide(pictures: readonly StatPicture[]): number {
  return pictures.reduce((m, p) => Math.max(m, p.width ?? 0, p.height ?? 0), 0);
}
