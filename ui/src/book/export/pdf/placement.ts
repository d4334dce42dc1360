// Where a shot's picture lands inside its item box once its real size is known, and how its
// annotation items follow it there.
import type { PageItem } from '../../layout/types';

export interface Placement {
  /** The item box from the layout. */
  x0: number;
  y0: number;
  w0: number;
  h0: number;
  /** The box of the drawn picture. */
  dx: number;
  dy: number;
  dw: number;
  dh: number;
}

/** A picture of natural size nw x nh fitted into the item box, centred, ratio kept. */
export function fitPicture(box: { x: number; y: number; w: number; h: number }, nw: number, nh: number): Placement {
  const scale = Math.min(box.w / nw, box.h / nh);
  const dw = nw * scale;
  const dh = nh * scale;
  return {
    x0: box.x,
    y0: box.y,
    w0: box.w,
    h0: box.h,
    dx: box.x + (box.w - dw) / 2,
    dy: box.y + (box.h - dh) / 2,
    dw,
    dh,
  };
}

/**
 * An annotation item moved from its shot's item box onto the drawn picture: points map between
 * the boxes, widths and heights scale with the picture's width and height (so that a box stays on
 * the picture when its ratio differs from the preview's), line and path widths, mosaic cells and
 * label sizes with the width; a rectangle's stroke width stays. Items of shots without a
 * placement stay as they are.
 */
export function followPicture(item: PageItem, placements: ReadonlyMap<number, Placement>): PageItem {
  if (item.kind === 'image' || item.kind === 'pending' || item.kind === 'text' || item.shotId === undefined)
    return item;
  const p = placements.get(item.shotId);
  if (!p || p.w0 === 0 || p.h0 === 0) return item;
  const sx = p.dw / p.w0;
  const sy = p.dh / p.h0;
  const mx = (x: number) => p.dx + (x - p.x0) * sx;
  const my = (y: number) => p.dy + (y - p.y0) * sy;
  switch (item.kind) {
    case 'rect':
      return { ...item, x: mx(item.x), y: my(item.y), w: item.w * sx, h: item.h * sy };
    case 'mosaic':
      return { ...item, x: mx(item.x), y: my(item.y), w: item.w * sx, h: item.h * sy, block: item.block * sx };
    case 'line':
      return {
        ...item,
        x1: mx(item.x1),
        y1: my(item.y1),
        x2: mx(item.x2),
        y2: my(item.y2),
        lineWidth: item.lineWidth * sx,
      };
    case 'path':
      return { ...item, points: item.points.map((q) => ({ x: mx(q.x), y: my(q.y) })), lineWidth: item.lineWidth * sx };
    case 'label':
      return { ...item, x: mx(item.x), y: my(item.y), size: item.size * sx };
  }
}
