// Geometry of the strip and its dot navigator: which cells are built around the focus, how they
// fade and shrink with distance, the dot spacing, hidden-dot counts and following the focus.

export const CELL_GAP = 8;
export const BUILD_RADIUS = 8;
export const BUILD_RADIUS_LOW_LAG = 3;

export function cellWidth(stripWidth: number, stripHeight: number): number {
  return Math.max(0, Math.min(560, Math.max(240, Math.round(stripHeight * 1.25)), stripWidth));
}

/** Whether the cell at this distance from the focus is built (else an empty spacer). */
export const isBuilt = (distance: number, lowLag: boolean) =>
  Math.abs(distance) <= (lowLag ? BUILD_RADIUS_LOW_LAG : BUILD_RADIUS);

export const cellOpacity = (distance: number) => Math.max(0.08, 1 - 0.35 * Math.abs(distance));
export const cellScale = (distance: number) => Math.max(0.9, 1 - 0.05 * Math.abs(distance));

/** Track shift (px) that centres the focused cell in the strip. */
export function trackOffset(focusIndex: number, cell: number, stripWidth: number): number {
  return stripWidth / 2 - (focusIndex * (cell + CELL_GAP) + cell / 2);
}

/**
 * Index of the entry nearest to a logical time in ascending positions (the earlier one of two
 * equally near); -1 without entries. A binary search, so that a time update stays cheap with
 * thousands of shots.
 */
export function nearestIndex(sorted: readonly number[], t: number): number {
  if (sorted.length === 0) return -1;
  const at = lowerBound(sorted, t);
  if (at === sorted.length) return lowerBound(sorted, sorted[at - 1]);
  if (at === 0) return 0;
  const prev = sorted[at - 1];
  return t - prev <= sorted[at] - t ? lowerBound(sorted, prev) : at;
}

/** The first index whose value is not below `t` (the length when there is none). */
function lowerBound(sorted: readonly number[], t: number): number {
  let lo = 0;
  let hi = sorted.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (sorted[mid] < t) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

/** Entries a wheel event moves the focus by: sign of the larger delta, 1-10 steps of 60 px. */
export function wheelSteps(deltaX: number, deltaY: number): number {
  const d = Math.abs(deltaY) >= Math.abs(deltaX) ? deltaY : deltaX;
  if (d === 0) return 0;
  return Math.sign(d) * Math.min(10, Math.max(1, Math.round(Math.abs(d) / 60)));
}

export const DOT_MIN = 6;
export const DOT_MAX = 40;
export const DOT_PAD = 10;

/** Automatic dot spacing for a navigator of this width. */
export const autoDotSpacing = (width: number) =>
  Math.min(DOT_MAX, Math.max(DOT_MIN, Math.floor((width - 2 * DOT_PAD) / 60)));

/** A stored spacing when it is a whole number within 6-40; anything else means automatic. */
export function storedDotSpacing(raw: string | null): number | null {
  if (raw === null || !/^\d+$/.test(raw.trim())) return null;
  const n = Number(raw);
  return n >= DOT_MIN && n <= DOT_MAX ? n : null;
}

export const stepDotSpacing = (spacing: number, dir: 1 | -1) => Math.min(DOT_MAX, Math.max(DOT_MIN, spacing + 2 * dir));

export const dotX = (index: number, spacing: number) => DOT_PAD + index * spacing;
export const dotTrackWidth = (count: number, spacing: number) => count * spacing + 2 * DOT_PAD;

/** Dots hidden left and right of a navigator view scrolled to `scroll` with width `width`. */
export function hiddenDots(
  count: number,
  spacing: number,
  scroll: number,
  width: number,
): { left: number; right: number } {
  let left = 0;
  let right = 0;
  for (let i = 0; i < count; i++) {
    const x = dotX(i, spacing);
    if (x < scroll) left++;
    else if (x > scroll + width) right++;
  }
  return { left, right };
}

/**
 * The scroll position that keeps the focused dot in view: unchanged while it is more than 12 px
 * inside both edges; else moved so that 40 px are left on that side (never below 0 or past the end).
 */
export function followScroll(dot: number, scroll: number, width: number, track: number): number {
  const max = Math.max(0, track - width);
  let next = scroll;
  if (dot < scroll + 12) next = dot - 40;
  else if (dot > scroll + width - 12) next = dot - width + 40;
  return Math.min(max, Math.max(0, next));
}

/** Scroll by one arrow press: 80 % of the view's width. */
export const arrowScroll = (scroll: number, width: number, track: number, dir: 1 | -1) =>
  Math.min(Math.max(0, track - width), Math.max(0, scroll + dir * 0.8 * width));
