// Geometry shared by the annotation renderers: boxes in pixels, the rotation pivot (the centre of
// an item's box), arrow heads and wavy lines. Each renderer passes its own constants.
import { RECT_KINDS, type AnnotationItem, type Point } from './items';

export interface Box {
  x: number;
  y: number;
  w: number;
  h: number;
}

const num = (v: unknown, fallback = 0) => (typeof v === 'number' && Number.isFinite(v) ? v : fallback);

/** The line ends of an arrow or wave in pixels of a W x H surface. */
export function lineEnds(item: AnnotationItem, W: number, H: number): [Point, Point] {
  return [
    { x: num(item.x1) * W, y: num(item.y1) * H },
    { x: num(item.x2) * W, y: num(item.y2) * H },
  ];
}

export function penPoints(item: AnnotationItem, W: number, H: number): Point[] {
  return (item.points ?? []).map((p) => ({ x: p.x * W, y: p.y * H }));
}

export function boundsOf(points: Point[]): Box {
  if (points.length === 0) return { x: 0, y: 0, w: 0, h: 0 };
  const xs = points.map((p) => p.x);
  const ys = points.map((p) => p.y);
  const x = Math.min(...xs);
  const y = Math.min(...ys);
  return { x, y, w: Math.max(...xs) - x, h: Math.max(...ys) - y };
}

/**
 * The box of an item in pixels; `textBox` measures a text item (its width and height in pixels),
 * since only the renderer knows its font.
 */
export function itemBox(
  item: AnnotationItem,
  W: number,
  H: number,
  textBox?: (item: AnnotationItem) => { w: number; h: number },
): Box {
  if (RECT_KINDS.has(item.kind))
    return { x: num(item.x) * W, y: num(item.y) * H, w: num(item.w) * W, h: num(item.h) * H };
  if (item.kind === 'arrow' || item.kind === 'wave') return boundsOf(lineEnds(item, W, H));
  if (item.kind === 'pen') return boundsOf(penPoints(item, W, H));
  const size = textBox ? textBox(item) : { w: 0, h: 0 };
  return { x: num(item.x) * W, y: num(item.y) * H, ...size };
}

export const boxCentre = (b: Box): Point => ({ x: b.x + b.w / 2, y: b.y + b.h / 2 });

/** The corners of a box turned by `deg` degrees about its centre. */
export function rotatedCorners(b: Box, deg: number): Point[] {
  const c = boxCentre(b);
  const r = (deg * Math.PI) / 180;
  const cos = Math.cos(r);
  const sin = Math.sin(r);
  return [
    { x: b.x, y: b.y },
    { x: b.x + b.w, y: b.y },
    { x: b.x + b.w, y: b.y + b.h },
    { x: b.x, y: b.y + b.h },
  ].map((p) => ({ x: c.x + (p.x - c.x) * cos - (p.y - c.y) * sin, y: c.y + (p.x - c.x) * sin + (p.y - c.y) * cos }));
}

export interface ArrowShape {
  /** Where the shaft ends (0.8 head lengths before the tip). */
  shaftEnd: Point;
  /** Tip, first side point, second side point. */
  head: [Point, Point, Point];
  headLength: number;
}

/** The arrow of the editor: head length from the line width and the arrow's length. */
export function arrowShape(start: Point, end: Point, lineWidth: number): ArrowShape {
  const dx = end.x - start.x;
  const dy = end.y - start.y;
  const L = Math.hypot(dx, dy);
  const a = Math.atan2(dy, dx);
  const H = Math.min(Math.max(15, 5 * lineWidth), Math.max(7, L / 2));
  const q = Math.max(5, 0.75 * H);
  const side = (sign: 1 | -1): Point => ({
    x: end.x - H * Math.cos(a - sign * 0.55) + sign * q * Math.sin(a),
    y: end.y - H * Math.sin(a - sign * 0.55) - sign * q * Math.cos(a),
  });
  return {
    shaftEnd: { x: end.x - 0.8 * H * Math.cos(a), y: end.y - 0.8 * H * Math.sin(a) },
    head: [end, side(1), side(-1)],
    headLength: H,
  };
}

/**
 * A wavy line from start to end: a sine of the given amplitude and wavelength sampled every `step`
 * pixels along the line, ending exactly at the end point.
 */
export function wavePoints(start: Point, end: Point, amplitude: number, wavelength: number, step: number): Point[] {
  const dx = end.x - start.x;
  const dy = end.y - start.y;
  const L = Math.max(1, Math.hypot(dx, dy));
  const ux = dx / L;
  const uy = dy / L;
  const out: Point[] = [];
  for (let t = 0; t <= L; t += step) {
    const off = amplitude * Math.sin((2 * Math.PI * t) / wavelength);
    out.push({ x: start.x + ux * t - uy * off, y: start.y + uy * t + ux * off });
  }
  out.push({ ...end });
  return out;
}

/** Pixel blocks of a mosaic over a region of `w` x `h` device pixels: at least one each way. */
export function mosaicBlocks(w: number, h: number, block: number): { bw: number; bh: number } {
  return { bw: Math.max(1, Math.round(w / block)), bh: Math.max(1, Math.round(h / block)) };
}
