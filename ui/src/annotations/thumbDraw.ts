// The annotated thumbnail's drawing: items over a picture in the picture's own pixel units (W x H,
// its natural size), scaled to the displayed size. Strokes grow with the picture (W / 800) and never
// fall under about one displayed pixel; mosaic blocks cover about ten picture pixels each, measured
// in device pixels of the displayed picture, so a thumbnail hides as much detail as the full view.
import { itemBox, lineEnds, mosaicBlocks, penPoints, wavePoints } from './geometry';
import { DEFAULT_MASK, type AnnotationItem, type Point } from './items';
import { drawTurned, itemColor, setPen, textLines, tracePolyline } from './paint';
import { pixelate } from './pixelate';

const FONT = 'system-ui, "Noto Sans CJK SC", sans-serif';

export interface ThumbSurface {
  /** Natural size of the picture. */
  W: number;
  H: number;
  /** Displayed width in CSS pixels and the device pixel ratio. */
  displayWidth: number;
  dpr: number;
}

const sizeOf = (item: AnnotationItem, fallback: number) => (typeof item.size === 'number' ? item.size : fallback);

export function thumbStrokeWidth(item: AnnotationItem, s: ThumbSurface): number {
  return Math.max(1, sizeOf(item, 3) * Math.max(1, s.W / 800), (1.2 * s.W) / s.displayWidth);
}

export const thumbFontSize = (item: AnnotationItem, W: number) =>
  Math.min(240, Math.max(1, (sizeOf(item, 16) * W) / 800));

/** Device pixels of the displayed picture per picture pixel. */
const devicePerPicture = (s: ThumbSurface) => (s.displayWidth * s.dpr) / s.W;

/** Mosaic block size in device pixels: ten picture pixels as displayed (at least 2). */
export const thumbMosaicBlock = (s: ThumbSurface) => Math.max(2, Math.round(10 * devicePerPicture(s)));

/** Blocks of a mosaic region given in picture pixels: its device-pixel size divided by the block. */
export function thumbMosaicBlocks(w: number, h: number, s: ThumbSurface): { bw: number; bh: number } {
  const k = devicePerPicture(s);
  return mosaicBlocks(w * k, h * k, thumbMosaicBlock(s));
}

function polyline(ctx: CanvasRenderingContext2D, pts: Point[]): void {
  tracePolyline(ctx, pts);
  ctx.stroke();
}

function textBox(ctx: CanvasRenderingContext2D, item: AnnotationItem, W: number) {
  const fs = thumbFontSize(item, W);
  ctx.font = `600 ${fs}px ${FONT}`;
  const lines = textLines(item);
  return { w: Math.max(0, ...lines.map((l) => ctx.measureText(l).width)), h: fs * 1.2 * lines.length };
}

/**
 * Draws the items; the context's units are picture pixels. The picture is needed for mosaics only;
 * mosaics whose displayed size is under 2 pixels are skipped.
 */
export function drawThumbItems(
  ctx: CanvasRenderingContext2D,
  items: AnnotationItem[],
  s: ThumbSurface,
  image?: CanvasImageSource,
): void {
  const { W, H } = s;
  const shown = s.displayWidth / W;
  for (const item of items) {
    const color = itemColor(item);
    const lw = thumbStrokeWidth(item, s);
    const box = itemBox(item, W, H, (it) => textBox(ctx, it, W));
    if (item.kind === 'mosaic') {
      if (image && box.w * shown >= 2 && box.h * shown >= 2) {
        pixelate(ctx, image, {
          box,
          rot: typeof item.rot === 'number' ? item.rot : 0,
          scaleX: 1,
          scaleY: 1,
          blocks: (w, h) => thumbMosaicBlocks(w, h, s),
        });
      }
      continue;
    }
    drawTurned(ctx, box, item.rot, () => {
      setPen(ctx, color, lw);
      if (item.kind === 'mask') {
        ctx.fillStyle = itemColor(item, DEFAULT_MASK);
        ctx.fillRect(box.x, box.y, box.w, box.h);
      } else if (item.kind === 'rect') {
        ctx.strokeRect(box.x, box.y, box.w, box.h);
      } else if (item.kind === 'highlight') {
        ctx.globalAlpha = 0.35;
        ctx.fillRect(box.x, box.y, box.w, box.h);
        ctx.globalAlpha = 1;
        ctx.strokeRect(box.x, box.y, box.w, box.h);
      } else if (item.kind === 'arrow') {
        polyline(ctx, lineEnds(item, W, H));
      } else if (item.kind === 'wave') {
        const [a, b] = lineEnds(item, W, H);
        const k = W / 800;
        const L = Math.max(1, Math.hypot(b.x - a.x, b.y - a.y));
        const amp = (typeof item.amp === 'number' ? item.amp : Math.max(1, sizeOf(item, 3) * 0.55)) * k;
        polyline(ctx, wavePoints(a, b, Math.min(amp, 0.3 * L), 42 * k, Math.max(1, 3 * k)));
      } else if (item.kind === 'pen') {
        polyline(ctx, penPoints(item, W, H));
      } else if (item.kind === 'text') {
        const fs = thumbFontSize(item, W);
        ctx.font = `600 ${fs}px ${FONT}`;
        ctx.textBaseline = 'top';
        ctx.strokeStyle = 'rgba(0,0,0,0.65)';
        ctx.lineWidth = Math.max(0.5, 0.06 * fs);
        textLines(item).forEach((line, i) => {
          ctx.strokeText(line, box.x, box.y + i * fs * 1.2);
          ctx.fillText(line, box.x, box.y + i * fs * 1.2);
        });
      }
    });
  }
}
