// Burning a shot's annotations into its exported picture, on a box of boxW x boxH pixels for an
// image imgW pixels wide. These constants are the DOCX pictures' own (the page layout draws
// annotations with its own).
import { DEFAULT_MASK } from '../../annotations/items';
import {
  finiteOr as num,
  itemColor,
  placedArrowHead,
  placedStroke,
  placedTextSize,
  placedWaveAmplitude,
  placedWavePoints,
  setPen,
  textLines,
  tracePolyline,
} from '../../annotations/paint';
import type { AnnotationItem } from '../layout/types';
import { makeCanvas, releaseCanvas, type AnyCanvas, type Context2D as Ctx2D } from '../../workers/canvas';

const TEXT_FONT = 'system-ui, -apple-system, "PingFang SC", "Microsoft YaHei", sans-serif';

/**
 * Pixelates a region of a canvas: drawn smoothed into a canvas of about one pixel per cell and
 * back without smoothing. Regions under 2 pixels either way (after clamping) stay as they are.
 */
export function pixelate(ctx: Ctx2D, x: number, y: number, w: number, h: number, cell = 8): void {
  if (w < 2 || h < 2) return;
  const canvas = ctx.canvas as AnyCanvas;
  const x0 = Math.max(0, Math.floor(x));
  const y0 = Math.max(0, Math.floor(y));
  const x1 = Math.min(canvas.width, Math.ceil(x + w));
  const y1 = Math.min(canvas.height, Math.ceil(y + h));
  const width = x1 - x0;
  const height = y1 - y0;
  if (width < 2 || height < 2) return;
  const small = makeCanvas(Math.max(1, Math.round(width / cell)), Math.max(1, Math.round(height / cell)));
  const sctx = small.getContext('2d') as Ctx2D | null;
  if (!sctx) return;
  sctx.imageSmoothingEnabled = true;
  sctx.drawImage(canvas, x0, y0, width, height, 0, 0, small.width, small.height);
  ctx.save();
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(small, 0, 0, small.width, small.height, x0, y0, width, height);
  ctx.restore();
  releaseCanvas(small);
}

function line(ctx: Ctx2D, points: { x: number; y: number }[]): void {
  tracePolyline(ctx, points);
  ctx.stroke();
}

/** Draws the annotation items over a box whose coordinates the items give as fractions. */
export function drawAnnotations(
  ctx: Ctx2D,
  items: readonly AnnotationItem[],
  box: { boxW: number; boxH: number; imgW: number },
): void {
  const { boxW, boxH, imgW } = box;
  const c = boxW / 800;
  const at = (fx: unknown, fy: unknown) => ({ x: num(fx) * boxW, y: num(fy) * boxH });
  for (const a of items) {
    const color = itemColor(a);
    const stroke = placedStroke(a, boxW, 0.5);
    const { x, y } = at(a.x, a.y);
    const w = num(a.w) * boxW;
    const h = num(a.h) * boxH;
    ctx.save();
    setPen(ctx, color, stroke);
    switch (a.kind) {
      case 'rect':
        ctx.strokeRect(x, y, w, h);
        break;
      case 'highlight':
        ctx.globalAlpha = 0.35;
        ctx.fillRect(x, y, w, h);
        break;
      case 'mask':
        ctx.fillStyle = itemColor(a, DEFAULT_MASK);
        ctx.fillRect(x, y, w, h);
        break;
      case 'mosaic':
        pixelate(ctx, x, y, Math.max(1, w), Math.max(1, h), Math.max(2, (10 * boxW) / 800));
        break;
      case 'arrow': {
        const s = at(a.x1, a.y1);
        const e = at(a.x2, a.y2);
        line(ctx, [s, e]);
        tracePolyline(ctx, placedArrowHead(s, e, stroke).slice(0, 3));
        ctx.closePath();
        ctx.fill();
        break;
      }
      case 'wave': {
        const wavelength = 42 * c;
        line(
          ctx,
          placedWavePoints(
            at(a.x1, a.y1),
            at(a.x2, a.y2),
            placedWaveAmplitude(a) * (boxW / imgW),
            wavelength,
            Math.max(1, wavelength / 14),
          ),
        );
        break;
      }
      case 'pen':
        line(
          ctx,
          (a.points ?? []).map((p) => at(p.x, p.y)),
        );
        break;
      case 'text': {
        const s = placedTextSize(a, boxW);
        ctx.font = `600 ${s}px ${TEXT_FONT}`;
        ctx.lineWidth = Math.max(0.3, 0.03 * s);
        ctx.strokeStyle = 'rgba(0,0,0,0.45)';
        textLines(a).forEach((text, i) => {
          if (text === '') return;
          ctx.strokeText(text, x, y + i * 1.2 * s);
          ctx.fillText(text, x, y + i * 1.2 * s);
        });
        break;
      }
      default:
        break;
    }
    ctx.restore();
  }
}
