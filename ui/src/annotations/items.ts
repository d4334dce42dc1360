// Annotation items as the page keeps them: positions are fractions (0-1) of the image's width and
// height, so marks stay in place at any zoom and in every export. Reading a stored list drops
// entries that are not items, the older `transform` entries, and pen points that are not finite.
import type { ShotAnnotationItems } from '../api/records';

export const ANNOTATION_KINDS = ['rect', 'highlight', 'mask', 'mosaic', 'text', 'arrow', 'wave', 'pen'] as const;
export type AnnotationKind = (typeof ANNOTATION_KINDS)[number];

export const RECT_KINDS: ReadonlySet<AnnotationKind> = new Set(['rect', 'highlight', 'mask', 'mosaic']);
export const LINE_KINDS: ReadonlySet<AnnotationKind> = new Set(['arrow', 'wave']);

export interface Point {
  x: number;
  y: number;
}

export interface AnnotationItem {
  kind: AnnotationKind;
  x?: number;
  y?: number;
  w?: number;
  h?: number;
  x1?: number;
  y1?: number;
  x2?: number;
  y2?: number;
  points?: Point[];
  color?: string;
  size?: number;
  amp?: number;
  text?: string;
  relSize?: number;
  rot?: number;
  /** Keys the page does not know travel back unchanged. */
  [field: string]: unknown;
}

export const DEFAULT_COLOR = '#ff3b30';
export const DEFAULT_HIGHLIGHT = '#ffe066';
export const DEFAULT_MASK = '#000000';

const isKind = (v: unknown): v is AnnotationKind =>
  typeof v === 'string' && (ANNOTATION_KINDS as readonly string[]).includes(v);

/** One pen point from {x, y} or [x, y]; none when a coordinate is not a finite number. */
export function readPoint(raw: unknown): Point | null {
  let x: unknown;
  let y: unknown;
  if (Array.isArray(raw)) [x, y] = raw;
  else if (typeof raw === 'object' && raw !== null) ({ x, y } = raw as Record<string, unknown>);
  else return null;
  return typeof x === 'number' && Number.isFinite(x) && typeof y === 'number' && Number.isFinite(y) ? { x, y } : null;
}

/** The item list of a stored value: an array, a JSON text of one, or an object with `items`. */
export function itemListOf(raw: unknown): unknown[] {
  if (Array.isArray(raw)) return raw;
  if (typeof raw === 'string') {
    try {
      return itemListOf(JSON.parse(raw));
    } catch {
      return [];
    }
  }
  if (typeof raw === 'object' && raw !== null && Array.isArray((raw as { items?: unknown }).items)) {
    return (raw as { items: unknown[] }).items;
  }
  return [];
}

/** The editable items of a stored value: known kinds only, pen points read leniently. */
export function readItems(raw: unknown): AnnotationItem[] {
  const out: AnnotationItem[] = [];
  for (const entry of itemListOf(raw)) {
    if (typeof entry !== 'object' || entry === null || Array.isArray(entry)) continue;
    const item = entry as Record<string, unknown>;
    if (!isKind(item.kind)) continue;
    const copy = { ...item } as AnnotationItem;
    if (Array.isArray(item.points)) copy.points = item.points.map(readPoint).filter((p): p is Point => p !== null);
    out.push(copy);
  }
  return out;
}

/** Annotation items per shot id from `shot_annotations_all` ([{shotId, items}]). */
export function itemsByShot(rows: readonly ShotAnnotationItems[]): Map<number, AnnotationItem[]> {
  return new Map(rows.map((r) => [r.shotId, readItems(r.items)]));
}

export const clamp01 = (v: number) => Math.min(1, Math.max(0, v));
export const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));
