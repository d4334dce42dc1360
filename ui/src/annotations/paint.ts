// Pieces every annotation renderer shares (editor, thumbnail, exported picture, page layout):
// reading an item's colour, numbers and text lines, tracing a polyline, turning a drawing about its
// box's centre, and the measures of annotations placed in a document picture, where strokes, text,
// waves and arrow heads scale with the placed width over 800. Each renderer keeps its own constants.
import { boxCentre, type Box } from './geometry';
import { DEFAULT_COLOR, type AnnotationItem, type Point } from './items';

/** The value when it is a finite number, else the fallback. */
export const finiteOr = (v: unknown, fallback = 0): number =>
  typeof v === 'number' && Number.isFinite(v) ? v : fallback;

/** The item's colour when it names one, else the fallback. */
export const itemColor = (item: { color?: unknown }, fallback = DEFAULT_COLOR): string =>
  typeof item.color === 'string' && item.color ? item.color : fallback;

/** The lines of a text item. */
export const textLines = (item: { text?: unknown }): string[] => String(item.text ?? '').split('\n');

/** Starts a path through the points (the caller strokes or fills it). */
export function tracePolyline(
  ctx: CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D,
  pts: readonly Point[],
): void {
  ctx.beginPath();
  pts.forEach((p, i) => (i === 0 ? ctx.moveTo(p.x, p.y) : ctx.lineTo(p.x, p.y)));
}

/** Sets stroke and fill to the colour, the line width, and round caps and joins. */
export function setPen(
  ctx: CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D,
  color: string,
  lineWidth: number,
): void {
  ctx.strokeStyle = color;
  ctx.fillStyle = color;
  ctx.lineWidth = lineWidth;
  ctx.lineCap = 'round';
  ctx.lineJoin = 'round';
}

/** Runs `draw` with the context turned by `rot` degrees about the box's centre, then restores it. */
export function drawTurned(ctx: CanvasRenderingContext2D, box: Box, rot: unknown, draw: () => void): void {
  ctx.save();
  if (typeof rot === 'number' && rot !== 0) {
    const c = boxCentre(box);
    ctx.translate(c.x, c.y);
    ctx.rotate((rot * Math.PI) / 180);
    ctx.translate(-c.x, -c.y);
  }
  draw();
  ctx.restore();
}

/** Stroke width of an item placed `width` wide: its size scaled by width / 800, at least `min`. */
export const placedStroke = (item: AnnotationItem, width: number, min: number): number =>
  Math.max(min, finiteOr(item.size, 3) * (width / 800));

/** Text size of an item placed `width` wide: its relative size when it has one, else its size scaled. */
export const placedTextSize = (item: AnnotationItem, width: number): number =>
  Math.max(
    1,
    typeof item.relSize === 'number' && Number.isFinite(item.relSize)
      ? item.relSize * width
      : finiteOr(item.size, 16) * (width / 800),
  );

/** A placed wave's amplitude before scaling: its own, else from its size. */
export const placedWaveAmplitude = (item: AnnotationItem): number =>
  finiteOr(item.amp, Math.max(1, 0.55 * finiteOr(item.size, 2)));

/**
 * A placed wave from s to e: a sine sampled every `step` along the line, its amplitude capped at
 * 0.3 of the length, ending exactly at e. A wavelength of 0 or less gives the end point alone.
 */
export function placedWavePoints(s: Point, e: Point, amplitude: number, wavelength: number, step: number): Point[] {
  const length = Math.hypot(e.x - s.x, e.y - s.y);
  const amp = Math.min(amplitude, 0.3 * length);
  const ux = length > 0 ? (e.x - s.x) / length : 1;
  const uy = length > 0 ? (e.y - s.y) / length : 0;
  const points: Point[] = [];
  if (wavelength > 0) {
    for (let q = 0; q < length; q += step) {
      const off = amp * Math.sin((2 * Math.PI * q) / wavelength);
      points.push({ x: s.x + ux * q - uy * off, y: s.y + uy * q + ux * off });
    }
  }
  points.push(e);
  return points;
}

/** A placed arrow's head: tip, the two side points, and the tip again (a closed triangle). */
export function placedArrowHead(s: Point, e: Point, stroke: number): Point[] {
  const theta = Math.atan2(e.y - s.y, e.x - s.x);
  const k = Math.max(3 * stroke, 0.12 * Math.hypot(e.x - s.x, e.y - s.y));
  return [
    e,
    { x: e.x - k * Math.cos(theta - 0.5), y: e.y - k * Math.sin(theta - 0.5) },
    { x: e.x - k * Math.cos(theta + 0.5), y: e.y - k * Math.sin(theta + 0.5) },
    e,
  ];
}
