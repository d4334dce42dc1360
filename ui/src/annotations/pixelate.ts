// Mosaic drawing shared by the editor and the thumbnail: the image's area under a region is drawn
// down to a few blocks with smoothing and back up over the region without it. A turned region is
// pixelated over its bounding box and clipped to its turned outline.
import { boundsOf, rotatedCorners, type Box } from './geometry';

let scratch: HTMLCanvasElement | null = null;

function scratchCanvas(w: number, h: number): HTMLCanvasElement {
  scratch ??= document.createElement('canvas');
  scratch.width = w;
  scratch.height = h;
  return scratch;
}

export interface PixelateRegion {
  /** The region on the target surface, in its units, before turning. */
  box: Box;
  /** Turn about the box centre, degrees. */
  rot: number;
  /** Target units per image pixel, each way. */
  scaleX: number;
  scaleY: number;
  /** Blocks for a region of the given size in target units. */
  blocks: (w: number, h: number) => { bw: number; bh: number };
}

export function pixelate(ctx: CanvasRenderingContext2D, image: CanvasImageSource, r: PixelateRegion): void {
  const corners = rotatedCorners(r.box, r.rot);
  const area = r.rot ? boundsOf(corners) : r.box;
  if (area.w <= 0 || area.h <= 0) return;
  const { bw, bh } = r.blocks(area.w, area.h);
  const tmp = scratchCanvas(bw, bh);
  const t = tmp.getContext('2d');
  if (!t) return;
  t.imageSmoothingEnabled = true;
  t.clearRect(0, 0, bw, bh);
  t.drawImage(image, area.x / r.scaleX, area.y / r.scaleY, area.w / r.scaleX, area.h / r.scaleY, 0, 0, bw, bh);
  ctx.save();
  if (r.rot) {
    ctx.beginPath();
    corners.forEach((p, i) => (i === 0 ? ctx.moveTo(p.x, p.y) : ctx.lineTo(p.x, p.y)));
    ctx.closePath();
    ctx.clip();
  }
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(tmp, 0, 0, bw, bh, area.x, area.y, area.w, area.h);
  ctx.restore();
}
