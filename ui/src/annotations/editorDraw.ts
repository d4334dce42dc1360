// The annotation editor's display: every item drawn in list order on a surface whose units are the
// layer's pixels at zoom 1, each turned by `rot` degrees about the centre of its box. Mosaics are
// pixelated on their own surface (see drawEditorMosaics).
import { arrowShape, itemBox, lineEnds, mosaicBlocks, penPoints, wavePoints } from './geometry';
import { DEFAULT_HIGHLIGHT, DEFAULT_MASK, type AnnotationItem } from './items';
import { drawTurned, itemColor, setPen, textLines, tracePolyline } from './paint';
import { pixelate } from './pixelate';

export const EDITOR_FONT = 'system-ui, "Noto Sans CJK SC", sans-serif';
const LINE_GAP = 1.25;
const WAVELENGTH = 42;
const WAVE_STEP = 3;
const MOSAIC_BLOCK = 10;

export const editorLineWidth = (item: AnnotationItem) => Math.max(1.5, typeof item.size === 'number' ? item.size : 3);
export const editorFontSize = (item: { size?: unknown }) =>
  Math.min(240, Math.max(8, typeof item.size === 'number' ? item.size : 16));

/** The text block's size in layer pixels: the widest line, and one line gap per line. */
export function editorTextBox(ctx: CanvasRenderingContext2D, item: AnnotationItem): { w: number; h: number } {
  const fs = editorFontSize(item);
  ctx.font = `${fs}px ${EDITOR_FONT}`;
  const lines = textLines(item);
  return { w: Math.max(0, ...lines.map((l) => ctx.measureText(l).width)), h: fs * LINE_GAP * lines.length };
}

function drawOne(ctx: CanvasRenderingContext2D, item: AnnotationItem, W: number, H: number): void {
  const color = itemColor(item);
  const lw = editorLineWidth(item);
  const box = itemBox(item, W, H, (it) => editorTextBox(ctx, it));
  drawTurned(ctx, box, item.rot, () => {
    setPen(ctx, color, lw);
    switch (item.kind) {
      case 'rect':
        ctx.strokeRect(box.x, box.y, box.w, box.h);
        break;
      case 'highlight':
        ctx.globalAlpha = 0.45;
        ctx.globalCompositeOperation = 'multiply';
        ctx.fillStyle = itemColor(item, DEFAULT_HIGHLIGHT);
        ctx.fillRect(box.x, box.y, box.w, box.h);
        break;
      case 'mask':
        ctx.fillStyle = itemColor(item, DEFAULT_MASK);
        ctx.fillRect(box.x, box.y, box.w, box.h);
        break;
      case 'pen':
        tracePolyline(ctx, penPoints(item, W, H));
        ctx.stroke();
        break;
      case 'arrow': {
        const [s, e] = lineEnds(item, W, H);
        const shape = arrowShape(s, e, lw);
        tracePolyline(ctx, [s, shape.shaftEnd]);
        ctx.stroke();
        tracePolyline(ctx, shape.head);
        ctx.closePath();
        ctx.fill();
        ctx.lineWidth = Math.max(1, 0.35 * lw);
        ctx.lineJoin = 'miter';
        ctx.miterLimit = 10;
        ctx.stroke();
        break;
      }
      case 'wave': {
        const [s, e] = lineEnds(item, W, H);
        const L = Math.max(1, Math.hypot(e.x - s.x, e.y - s.y));
        const amp = typeof item.amp === 'number' ? item.amp : Math.max(1, 0.55 * lw);
        tracePolyline(ctx, wavePoints(s, e, Math.min(amp, 0.3 * L), WAVELENGTH, WAVE_STEP));
        ctx.stroke();
        break;
      }
      case 'text': {
        const fs = editorFontSize(item);
        ctx.font = `${fs}px ${EDITOR_FONT}`;
        ctx.textBaseline = 'top';
        textLines(item).forEach((line, i) => ctx.fillText(line, box.x, box.y + i * fs * LINE_GAP));
        break;
      }
      default:
        break;
    }
  });
}

/** Draws every item except mosaics; the context's units are layer pixels. */
export function drawEditorItems(ctx: CanvasRenderingContext2D, items: AnnotationItem[], W: number, H: number): void {
  for (const item of items) if (item.kind !== 'mosaic') drawOne(ctx, item, W, H);
}

/**
 * Pixelates the mosaics on a surface of device pixels: `scale` device pixels per layer pixel; the
 * image is read at its natural size. Regions under 2 device pixels are left alone.
 */
export function drawEditorMosaics(
  ctx: CanvasRenderingContext2D,
  image: HTMLImageElement,
  items: AnnotationItem[],
  W: number,
  H: number,
  scale: number,
): void {
  const dw = W * scale;
  const dh = H * scale;
  for (const item of items) {
    if (item.kind !== 'mosaic') continue;
    const box = itemBox(item, dw, dh);
    if (box.w < 2 || box.h < 2) continue;
    pixelate(ctx, image, {
      box,
      rot: typeof item.rot === 'number' ? item.rot : 0,
      scaleX: dw / image.naturalWidth,
      scaleY: dh / image.naturalHeight,
      blocks: (w, h) => mosaicBlocks(w, h, MOSAIC_BLOCK),
    });
  }
}
