// The select tool's scene nodes and the way back: every item becomes a node placed at the centre
// of its box (turned by `rot` about that centre, as the display turns it); when a drag or a
// transformation ends the item is rewritten from the node's position, scale and rotation.
// Rewritten fractions are kept within the image, so what is shown is what is stored.
import { boxCentre, boundsOf, itemBox } from '../../../annotations/geometry';
import { clamp01, RECT_KINDS, type AnnotationItem, type Point } from '../../../annotations/items';

export interface NodeState {
  x: number;
  y: number;
  scaleX: number;
  scaleY: number;
  rotation: number;
}

export type NodeLayout =
  | { shape: 'rect'; x: number; y: number; w: number; h: number; rotation: number }
  | { shape: 'text'; x: number; y: number; w: number; h: number; rotation: number }
  | { shape: 'line'; x: number; y: number; points: number[]; rotation: number };

const rotOf = (item: AnnotationItem) => (typeof item.rot === 'number' ? item.rot : 0);

function linePoints(item: AnnotationItem): Point[] {
  if (item.kind === 'pen') return item.points ?? [];
  return [
    { x: item.x1 ?? 0, y: item.y1 ?? 0 },
    { x: item.x2 ?? 0, y: item.y2 ?? 0 },
  ];
}

/** Where an item's node lies in a W x H layer; `textSize` is the text block's size in pixels. */
export function nodeLayout(item: AnnotationItem, W: number, H: number, textSize = { w: 0, h: 0 }): NodeLayout {
  const rotation = rotOf(item);
  if (RECT_KINDS.has(item.kind) || item.kind === 'text') {
    const box = itemBox(item, W, H, () => textSize);
    const c = boxCentre(box);
    return { shape: item.kind === 'text' ? 'text' : 'rect', x: c.x, y: c.y, w: box.w, h: box.h, rotation };
  }
  const pts = linePoints(item).map((p) => ({ x: p.x * W, y: p.y * H }));
  const c = boxCentre(boundsOf(pts));
  return { shape: 'line', x: c.x, y: c.y, points: pts.flatMap((p) => [p.x - c.x, p.y - c.y]), rotation };
}

const round1 = (deg: number) => Math.round(deg * 10) / 10;

/** The item rewritten from its node's state after a drag or a transformation. */
export function rewriteItem(
  item: AnnotationItem,
  layout: NodeLayout,
  s: NodeState,
  W: number,
  H: number,
): AnnotationItem {
  const rot = round1(s.rotation);
  if (layout.shape === 'rect') {
    const w = layout.w * Math.abs(s.scaleX);
    const h = layout.h * Math.abs(s.scaleY);
    return {
      ...item,
      x: clamp01((s.x - w / 2) / W),
      y: clamp01((s.y - h / 2) / H),
      w: clamp01(w / W),
      h: clamp01(h / H),
      rot,
    };
  }
  if (layout.shape === 'text') {
    const m = (Math.abs(s.scaleX) + Math.abs(s.scaleY)) / 2;
    const size = typeof item.size === 'number' ? item.size : 16;
    return {
      ...item,
      x: clamp01((s.x - (layout.w * m) / 2) / W),
      y: clamp01((s.y - (layout.h * m) / 2) / H),
      size: Math.min(240, Math.max(8, Math.round(size * m * 10) / 10)),
      rot,
    };
  }
  const pts: Point[] = [];
  for (let i = 0; i + 1 < layout.points.length; i += 2) {
    pts.push({
      x: clamp01((s.x + layout.points[i] * s.scaleX) / W),
      y: clamp01((s.y + layout.points[i + 1] * s.scaleY) / H),
    });
  }
  if (item.kind === 'pen') return { ...item, points: pts, rot };
  return { ...item, x1: pts[0].x, y1: pts[0].y, x2: pts[1].x, y2: pts[1].y, rot };
}
