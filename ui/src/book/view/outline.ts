// The box around everything a block drew on a page, for the selection outline, in points.
import type { PageItem } from '../layout/types';

interface Box {
  x: number;
  y: number;
  w: number;
  h: number;
}

function boxOf(item: PageItem): Box {
  switch (item.kind) {
    case 'path': {
      const xs = item.points.map((p) => p.x);
      const ys = item.points.map((p) => p.y);
      const x = Math.min(...xs);
      const y = Math.min(...ys);
      return { x, y, w: Math.max(...xs) - x, h: Math.max(...ys) - y };
    }
    case 'label':
      return { x: item.x, y: item.y, w: item.size * Math.max(1, item.text.length) * 0.6, h: 1.3 * item.size };
    case 'text':
      return { x: item.x, y: item.y, w: item.w, h: 1.3 * item.size };
    case 'line': {
      const x = Math.min(item.x1, item.x2);
      const y = Math.min(item.y1, item.y2);
      return { x, y, w: Math.abs(item.x2 - item.x1), h: Math.abs(item.y2 - item.y1) + 1 };
    }
    default:
      return { x: item.x, y: item.y, w: item.w, h: item.h };
  }
}

/** The bounds of the block's items on the page grown by 3 points each side, or null when it has none there. */
export function blockOutline(items: readonly PageItem[], blockId: string): Box | null {
  const boxes = items.filter((i) => i.blockId === blockId && (i.kind !== 'path' || i.points.length > 0)).map(boxOf);
  if (boxes.length === 0) return null;
  const x0 = Math.min(...boxes.map((b) => b.x)) - 3;
  const y0 = Math.min(...boxes.map((b) => b.y)) - 3;
  const x1 = Math.max(...boxes.map((b) => b.x + b.w)) + 3;
  const y1 = Math.max(...boxes.map((b) => b.y + b.h)) + 3;
  return { x: x0, y: y0, w: x1 - x0, h: y1 - y0 };
}
