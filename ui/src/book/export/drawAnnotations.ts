// Burning a shot's annotations into its exported picture, on a box of boxW x boxH pixels for an
// image imgW pixels wide. These constants are the DOCX pictures' own (the page layout draws
// annotations with its own).
import type { AnnotationItem } from '../layout/types';
import { makeCanvas, releaseCanvas, type AnyCanvas, type Ctx2D } from './canvas';

const DEFAULT_COLOR = '#ff3b30';
const TEXT_FONT = 'system-ui, -apple-system, "PingFang SC", "Microsoft YaHei", sans-serif';

const num = (v: unknown, fallback = 0): number => (typeof v === 'number' && Number.isFinite(v) ? v : fallback);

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
  ctx.beginPath();
  points.forEach((p, i) => (i === 0 ? ctx.moveTo(p.x, p.y) : ctx.lineTo(p.x, p.y)));
  ctx.stroke();
}

function wave(ctx: Ctx2D, a: AnnotationItem, s: { x: number; y: number }, e: { x: number; y: number }, boxW: number, imgW: number): void {
  const length = Math.hypot(e.x - s.x, e.y - s.y);
  const amplitude = Math.min(num(a.amp, Math.max(1, 0.55 * num(a.size, 2))) * (boxW / imgW), 0.3 * length);
  const wavelength = (42 * boxW) / 800;
  const step = Math.max(1, wavelength / 14);
  const ux = length > 0 ? (e.x - s.x) / length : 1;
  const uy = length > 0 ? (e.y - s.y) / length : 0;
  const points: { x: number; y: number }[] = [];
  for (let q = 0; q < length; q += step) {
    const off = amplitude * Math.sin((2 * Math.PI * q) / wavelength);
    points.push({ x: s.x + ux * q - uy * off, y: s.y + uy * q + ux * off });
  }
  points.push(e);
  line(ctx, points);
}

/** Draws the annotation items over a box whose coordinates the items give as fractions. */
export function drawAnnotations(ctx: Ctx2D, items: readonly AnnotationItem[], box: { boxW: number; boxH: number; imgW: number }): void {
  const { boxW, boxH, imgW } = box;
  const c = boxW / 800;
  const at = (fx: unknown, fy: unknown) => ({ x: num(fx) * boxW, y: num(fy) * boxH });
  for (const a of items) {
    const color = typeof a.color === 'string' && a.color ? a.color : DEFAULT_COLOR;
    const stroke = Math.max(0.5, num(a.size, 3) * c);
    const { x, y } = at(a.x, a.y);
    const w = num(a.w) * boxW;
    const h = num(a.h) * boxH;
    ctx.save();
    ctx.strokeStyle = color;
    ctx.fillStyle = color;
    ctx.lineWidth = stroke;
    ctx.lineCap = 'round';
    ctx.lineJoin = 'round';
    switch (a.kind) {
      case 'rect':
        ctx.strokeRect(x, y, w, h);
        break;
      case 'highlight':
        ctx.globalAlpha = 0.35;
        ctx.fillRect(x, y, w, h);
        break;
      case 'mask':
        ctx.fillStyle = a.color || '#000000';
        ctx.fillRect(x, y, w, h);
        break;
      case 'mosaic':
        pixelate(ctx, x, y, Math.max(1, w), Math.max(1, h), Math.max(2, (10 * boxW) / 800));
        break;
      case 'arrow': {
        const s = at(a.x1, a.y1);
        const e = at(a.x2, a.y2);
        const theta = Math.atan2(e.y - s.y, e.x - s.x);
        const k = Math.max(3 * stroke, 0.12 * Math.hypot(e.x - s.x, e.y - s.y));
        line(ctx, [s, e]);
        ctx.beginPath();
        ctx.moveTo(e.x, e.y);
        ctx.lineTo(e.x - k * Math.cos(theta - 0.5), e.y - k * Math.sin(theta - 0.5));
        ctx.lineTo(e.x - k * Math.cos(theta + 0.5), e.y - k * Math.sin(theta + 0.5));
        ctx.closePath();
        ctx.fill();
        break;
      }
      case 'wave':
        wave(ctx, a, at(a.x1, a.y1), at(a.x2, a.y2), boxW, imgW);
        break;
      case 'pen':
        line(ctx, (a.points ?? []).map((p) => at(p.x, p.y)));
        break;
      case 'text': {
        const s = Math.max(1, typeof a.relSize === 'number' && Number.isFinite(a.relSize) ? a.relSize * boxW : num(a.size, 16) * c);
        ctx.font = `600 ${s}px ${TEXT_FONT}`;
        ctx.lineWidth = Math.max(0.3, 0.03 * s);
        ctx.strokeStyle = 'rgba(0,0,0,0.45)';
        String(a.text ?? '').split('\n').forEach((text, i) => {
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
