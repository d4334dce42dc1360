// The layout's drawing of a shot's annotations over its placed picture: rectangles, lines,
// paths, labels and mosaic areas in points. The scale is the picture's width over 800; these
// constants are the layout's own (the DOCX pictures burn annotations in with theirs).
import type { AnnotationItem, PageItem } from './types';

const DEFAULT_COLOR = '#ff3b30';

const num = (v: unknown, fallback = 0): number => (typeof v === 'number' && Number.isFinite(v) ? v : fallback);

export interface Placement {
  blockId: string;
  shotId: number;
  x: number;
  y: number;
  w: number;
  h: number;
}

function wavePoints(p: Placement, a: AnnotationItem, x1: number, y1: number, x2: number, y2: number): { x: number; y: number }[] {
  const length = Math.hypot(x2 - x1, y2 - y1);
  const scale = p.w / 800;
  const amplitude = Math.min(num(a.amp, Math.max(1, 0.55 * num(a.size, 2))) * scale, 0.3 * length);
  const wavelength = 42 * scale;
  const step = Math.max(0.5, wavelength / 14);
  const ux = length > 0 ? (x2 - x1) / length : 1;
  const uy = length > 0 ? (y2 - y1) / length : 0;
  const points: { x: number; y: number }[] = [];
  if (wavelength > 0) {
    for (let q = 0; q < length; q += step) {
      const off = amplitude * Math.sin((2 * Math.PI * q) / wavelength);
      points.push({ x: x1 + ux * q - uy * off, y: y1 + uy * q + ux * off });
    }
  }
  points.push({ x: x2, y: y2 });
  return points;
}

/** Appends the items of one placed picture's annotations to `out`. */
export function annotationItems(out: PageItem[], placement: Placement, annotations: readonly AnnotationItem[]): void {
  const { blockId, shotId, x, y, w, h } = placement;
  const d = w / 800;
  const at = (fx: unknown, fy: unknown) => ({ x: x + num(fx) * w, y: y + num(fy) * h });
  for (const a of annotations) {
    const color = typeof a.color === 'string' && a.color ? a.color : DEFAULT_COLOR;
    const stroke = Math.max(0.4, num(a.size, 3) * d);
    const box = { ...at(a.x, a.y), w: num(a.w) * w, h: num(a.h) * h };
    switch (a.kind) {
      case 'rect':
        out.push({ kind: 'rect', blockId, shotId, ...box, color, fill: 'none', opacity: 1, lineWidth: stroke });
        break;
      case 'highlight':
        out.push({ kind: 'rect', blockId, shotId, ...box, color, fill: 'solid', opacity: 0.35, lineWidth: stroke });
        break;
      case 'mask':
        out.push({ kind: 'rect', blockId, shotId, ...box, color: a.color || '#000000', fill: 'solid', opacity: 1, lineWidth: stroke });
        break;
      case 'mosaic':
        out.push({ kind: 'mosaic', blockId, shotId, ...box, block: Math.max(1, 10 * d) });
        break;
      case 'arrow': {
        const s = at(a.x1, a.y1);
        const e = at(a.x2, a.y2);
        const theta = Math.atan2(e.y - s.y, e.x - s.x);
        const k = Math.max(3 * stroke, 0.12 * Math.hypot(e.x - s.x, e.y - s.y));
        out.push({ kind: 'line', blockId, shotId, x1: s.x, y1: s.y, x2: e.x, y2: e.y, color, lineWidth: stroke });
        const head = [
          e,
          { x: e.x - k * Math.cos(theta - 0.5), y: e.y - k * Math.sin(theta - 0.5) },
          { x: e.x - k * Math.cos(theta + 0.5), y: e.y - k * Math.sin(theta + 0.5) },
          e,
        ];
        out.push({ kind: 'path', blockId, shotId, points: head, color, lineWidth: stroke });
        break;
      }
      case 'wave': {
        const s = at(a.x1, a.y1);
        const e = at(a.x2, a.y2);
        out.push({ kind: 'path', blockId, shotId, points: wavePoints(placement, a, s.x, s.y, e.x, e.y), color, lineWidth: stroke });
        break;
      }
      case 'pen':
        out.push({ kind: 'path', blockId, shotId, points: (a.points ?? []).map((p) => at(p.x, p.y)), color, lineWidth: stroke });
        break;
      case 'text': {
        const size = Math.max(1, typeof a.relSize === 'number' && Number.isFinite(a.relSize) ? a.relSize * w : num(a.size, 16) * d);
        const p = at(a.x, a.y);
        out.push({ kind: 'label', blockId, shotId, x: p.x, y: p.y - 0.82 * size, size, color, text: String(a.text ?? '') });
        break;
      }
      default:
        break;
    }
  }
}
