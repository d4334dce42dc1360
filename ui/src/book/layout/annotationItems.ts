// The layout's drawing of a shot's annotations over its placed picture: rectangles, lines,
// paths, labels and mosaic areas in points. The scale is the picture's width over 800; these
// constants are the layout's own (the DOCX pictures burn annotations in with theirs).
import { DEFAULT_MASK } from '../../annotations/items';
import {
  finiteOr as num,
  itemColor,
  placedArrowHead,
  placedStroke,
  placedTextSize,
  placedWaveAmplitude,
  placedWavePoints,
} from '../../annotations/paint';
import type { AnnotationItem, PageItem } from './types';

export interface Placement {
  blockId: string;
  shotId: number;
  x: number;
  y: number;
  w: number;
  h: number;
}

/** Appends the items of one placed picture's annotations to `out`. */
export function annotationItems(out: PageItem[], placement: Placement, annotations: readonly AnnotationItem[]): void {
  const { blockId, shotId, x, y, w, h } = placement;
  const d = w / 800;
  const at = (fx: unknown, fy: unknown) => ({ x: x + num(fx) * w, y: y + num(fy) * h });
  for (const a of annotations) {
    const color = itemColor(a);
    const stroke = placedStroke(a, w, 0.4);
    const box = { ...at(a.x, a.y), w: num(a.w) * w, h: num(a.h) * h };
    switch (a.kind) {
      case 'rect':
        out.push({ kind: 'rect', blockId, shotId, ...box, color, fill: 'none', opacity: 1, lineWidth: stroke });
        break;
      case 'highlight':
        out.push({ kind: 'rect', blockId, shotId, ...box, color, fill: 'solid', opacity: 0.35, lineWidth: stroke });
        break;
      case 'mask':
        out.push({
          kind: 'rect',
          blockId,
          shotId,
          ...box,
          color: itemColor(a, DEFAULT_MASK),
          fill: 'solid',
          opacity: 1,
          lineWidth: stroke,
        });
        break;
      case 'mosaic':
        out.push({ kind: 'mosaic', blockId, shotId, ...box, block: Math.max(1, 10 * d) });
        break;
      case 'arrow': {
        const s = at(a.x1, a.y1);
        const e = at(a.x2, a.y2);
        out.push({ kind: 'line', blockId, shotId, x1: s.x, y1: s.y, x2: e.x, y2: e.y, color, lineWidth: stroke });
        out.push({ kind: 'path', blockId, shotId, points: placedArrowHead(s, e, stroke), color, lineWidth: stroke });
        break;
      }
      case 'wave': {
        const wavelength = 42 * d;
        const points = placedWavePoints(
          at(a.x1, a.y1),
          at(a.x2, a.y2),
          placedWaveAmplitude(a) * d,
          wavelength,
          Math.max(0.5, wavelength / 14),
        );
        out.push({ kind: 'path', blockId, shotId, points, color, lineWidth: stroke });
        break;
      }
      case 'pen':
        out.push({
          kind: 'path',
          blockId,
          shotId,
          points: (a.points ?? []).map((p) => at(p.x, p.y)),
          color,
          lineWidth: stroke,
        });
        break;
      case 'text': {
        const size = placedTextSize(a, w);
        const p = at(a.x, a.y);
        out.push({
          kind: 'label',
          blockId,
          shotId,
          x: p.x,
          y: p.y - 0.82 * size,
          size,
          color,
          text: String(a.text ?? ''),
        });
        break;
      }
      default:
        break;
    }
  }
}
