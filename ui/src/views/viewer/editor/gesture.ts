// Drawing a new item with a tool: pointer down starts it, moves shape it, pointer up keeps it only
// when it is more than a click (a box wider and higher than 1 % of the image, a line longer than
// 1 %, a stroke of more than two points). Coordinates are fractions of the layer, clamped to 0-1.
import {
  clamp01,
  DEFAULT_COLOR,
  DEFAULT_MASK,
  RECT_KINDS,
  type AnnotationItem,
  type AnnotationKind,
  type Point,
} from '../../../annotations/items';

export type DrawKind = Exclude<AnnotationKind, 'text'>;

export interface Pen {
  color: string;
  size: number;
  amp: number;
}

export interface Draft {
  start: Point;
  item: AnnotationItem;
}

/** The least extent (fraction of the image) that a new item must exceed. */
export const MIN_EXTENT = 0.01;
// Fractions come from pixel divisions: an extent equal to the minimum may read a hair above it.
const exceeds = (v: number, min: number) => v > min + 1e-9;

export const clampPoint = (p: Point): Point => ({ x: clamp01(p.x), y: clamp01(p.y) });

export function startDraft(kind: DrawKind, at: Point, pen: Pen): Draft {
  const p = clampPoint(at);
  const base = { color: pen.color, size: pen.size };
  if (RECT_KINDS.has(kind)) {
    const color = kind === 'mask' && pen.color.toLowerCase() === DEFAULT_COLOR ? DEFAULT_MASK : pen.color;
    return { start: p, item: { kind, ...base, color, x: p.x, y: p.y, w: 0, h: 0 } };
  }
  if (kind === 'pen') return { start: p, item: { kind, ...base, points: [p] } };
  const line: AnnotationItem = { kind, ...base, x1: p.x, y1: p.y, x2: p.x, y2: p.y };
  if (kind === 'wave') line.amp = pen.amp;
  return { start: p, item: line };
}

export function moveDraft(d: Draft, at: Point): Draft {
  const p = clampPoint(at);
  const { item, start } = d;
  if (RECT_KINDS.has(item.kind)) {
    return {
      start,
      item: {
        ...item,
        x: Math.min(start.x, p.x),
        y: Math.min(start.y, p.y),
        w: Math.abs(p.x - start.x),
        h: Math.abs(p.y - start.y),
      },
    };
  }
  if (item.kind === 'pen') return { start, item: { ...item, points: [...(item.points ?? []), p] } };
  return { start, item: { ...item, x2: p.x, y2: p.y } };
}

/** The finished item, or null when the gesture was too small to count. */
export function finishDraft(d: Draft): AnnotationItem | null {
  const { item } = d;
  if (RECT_KINDS.has(item.kind))
    return exceeds(item.w ?? 0, MIN_EXTENT) && exceeds(item.h ?? 0, MIN_EXTENT) ? item : null;
  if (item.kind === 'pen') return (item.points?.length ?? 0) > 2 ? item : null;
  const len = Math.hypot((item.x2 ?? 0) - (item.x1 ?? 0), (item.y2 ?? 0) - (item.y1 ?? 0));
  return exceeds(len, MIN_EXTENT) ? item : null;
}

/** A committed text item, or null for a blank text. */
export function textItem(at: Point, text: string, pen: Pen, layerWidth: number): AnnotationItem | null {
  const trimmed = text.trim();
  if (!trimmed) return null;
  const p = clampPoint(at);
  return {
    kind: 'text',
    x: p.x,
    y: p.y,
    text: trimmed,
    color: pen.color,
    size: pen.size,
    relSize: layerWidth > 0 ? pen.size / layerWidth : 0,
  };
}
