// The book as PDF: every laid-out page drawn on a canvas at 3 pixels per point, as the page view
// shows it, encoded as JPEG and placed as the whole of a PDF page of the same size. Pictures are
// loaded once per address; each page's canvas is freed before the next.
import { PDFDocument } from 'pdf-lib';
import type { LayoutPage, PageItem } from '../../layout/types';
import { fontStack } from '../../view/fontStacks';
import { context2d, encodeCanvas, makeCanvas, releaseCanvas, type Ctx2D } from '../canvas';
import { pixelate } from '../drawAnnotations';
import { fitPicture, followPicture, type Placement } from './placement';

export const PDF_SCALE = 3;

export type ImageCache = Map<string, Promise<HTMLImageElement | null>>;

function loadPicture(src: string, cache: ImageCache): Promise<HTMLImageElement | null> {
  let pending = cache.get(src);
  if (!pending) {
    pending = new Promise((resolve) => {
      const img = new Image();
      img.crossOrigin = 'anonymous';
      img.onload = () => resolve(img);
      img.onerror = () => resolve(null);
      img.src = src;
    });
    cache.set(src, pending);
  }
  return pending;
}

function drawText(ctx: Ctx2D, item: Extract<PageItem, { kind: 'text' }>): void {
  ctx.font = `${item.font === 'bold' ? '600 ' : ''}${item.size}px ${fontStack(item.font === 'sans' ? 'sans' : 'serif')}`;
  ctx.fillStyle = item.color || '#000';
  const m = ctx.measureText(item.text).width;
  const x = item.align === 'center' ? item.x + (item.w - m) / 2 : item.align === 'right' ? item.x + item.w - m : item.x;
  ctx.fillText(item.text, x, item.y + 0.82 * item.size);
}

function drawLabel(ctx: Ctx2D, item: Extract<PageItem, { kind: 'label' }>): void {
  const k = item.size;
  ctx.font = `600 ${k}px ${fontStack('sans')}`;
  ctx.lineWidth = Math.max(0.3, 0.04 * k);
  ctx.strokeStyle = 'rgba(0,0,0,0.4)';
  ctx.fillStyle = item.color || '#f00';
  item.text.split('\n').forEach((line, i) => {
    if (line === '') return;
    const y = item.y + 0.82 * k + i * 1.2 * k;
    ctx.strokeText(line, item.x, y);
    ctx.fillText(line, item.x, y);
  });
}

async function drawPage(ctx: Ctx2D, page: LayoutPage, cache: ImageCache): Promise<void> {
  const placements = new Map<number, Placement>();
  for (const item of page.items) {
    if (item.kind !== 'image') continue;
    const img = await loadPicture(item.src, cache);
    if (!img) continue;
    const p = fitPicture(item, img.naturalWidth || item.w, img.naturalHeight || item.h);
    ctx.drawImage(img, p.dx, p.dy, p.dw, p.dh);
    placements.set(item.shotId, p);
  }
  const items = page.items.map((i) => followPicture(i, placements));
  for (const item of items) {
    if (item.kind !== 'mosaic') continue;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    pixelate(
      ctx,
      item.x * PDF_SCALE,
      item.y * PDF_SCALE,
      item.w * PDF_SCALE,
      item.h * PDF_SCALE,
      Math.max(1, item.block * PDF_SCALE),
    );
    ctx.restore();
  }
  for (const item of items) {
    if (item.kind !== 'rect') continue;
    ctx.save();
    if (item.fill === 'solid') {
      ctx.globalAlpha = item.opacity;
      ctx.fillStyle = item.color || '#000';
      ctx.fillRect(item.x, item.y, item.w, item.h);
    } else {
      ctx.strokeStyle = item.color || '#000';
      ctx.lineWidth = item.lineWidth || 1;
      ctx.strokeRect(item.x, item.y, item.w, item.h);
    }
    ctx.restore();
  }
  for (const item of items) {
    if (item.kind !== 'line') continue;
    ctx.strokeStyle = item.color || '#000';
    ctx.lineWidth = item.lineWidth || 1;
    ctx.beginPath();
    ctx.moveTo(item.x1, item.y1);
    ctx.lineTo(item.x2, item.y2);
    ctx.stroke();
  }
  ctx.lineCap = 'round';
  ctx.lineJoin = 'round';
  for (const item of items) {
    if (item.kind !== 'path' || item.points.length < 2) continue;
    ctx.strokeStyle = item.color || '#000';
    ctx.lineWidth = item.lineWidth || 1;
    ctx.beginPath();
    item.points.forEach((q, i) => (i === 0 ? ctx.moveTo(q.x, q.y) : ctx.lineTo(q.x, q.y)));
    ctx.stroke();
  }
  for (const item of items) {
    if (item.kind === 'text') drawText(ctx, item);
    else if (item.kind === 'label') drawLabel(ctx, item);
  }
}

/** One page as JPEG bytes at 3 pixels per point. */
export async function renderPageJpeg(page: LayoutPage, cache: ImageCache): Promise<Uint8Array> {
  const canvas = makeCanvas(Math.max(1, Math.round(page.w * PDF_SCALE)), Math.max(1, Math.round(page.h * PDF_SCALE)));
  try {
    const ctx = context2d(canvas);
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.scale(PDF_SCALE, PDF_SCALE);
    await drawPage(ctx, page, cache);
    const quality = page.items.some((i) => i.kind === 'label') ? 0.95 : 0.92;
    const jpeg = await encodeCanvas(canvas, 'image/jpeg', quality);
    if (!jpeg) throw new Error('canvas 导出失败');
    return jpeg;
  } finally {
    releaseCanvas(canvas);
  }
}

export interface PdfOptions {
  /** The caller's picture cache, kept whole; without one, each picture is let go after its last page. */
  imageCache?: ImageCache;
  /** Hears each finished page (1-based) and the page count. */
  onPage?: (done: number, total: number) => void;
}

/** Per page index, the picture addresses that no later page shows. */
function lastUses(pages: readonly LayoutPage[]): Map<number, string[]> {
  const last = new Map<string, number>();
  pages.forEach((page, i) => page.items.forEach((item) => item.kind === 'image' && last.set(item.src, i)));
  const byPage = new Map<number, string[]>();
  for (const [src, i] of last) byPage.set(i, [...(byPage.get(i) ?? []), src]);
  return byPage;
}

export async function exportPdf(pages: readonly LayoutPage[], opts: PdfOptions = {}): Promise<Uint8Array> {
  const cache = opts.imageCache ?? new Map();
  const release = opts.imageCache ? null : lastUses(pages);
  const pdf = await PDFDocument.create();
  for (const [i, page] of pages.entries()) {
    const jpeg = await pdf.embedJpg(await renderPageJpeg(page, cache));
    pdf.addPage([page.w, page.h]).drawImage(jpeg, { x: 0, y: 0, width: page.w, height: page.h });
    // Pictures no later page shows are let go, so that a long book does not hold all of them.
    for (const src of release?.get(i) ?? []) {
      const img = await cache.get(src);
      if (img) img.src = '';
      cache.delete(src);
    }
    opts.onPage?.(i + 1, pages.length);
  }
  return pdf.save();
}

/** The layout's pages with every picture taken from the shot's original image instead of its preview. */
export function withOriginalImages(
  pages: readonly LayoutPage[],
  originalOf: (shotId: number) => string | undefined,
): LayoutPage[] {
  return pages.map((page) => ({
    ...page,
    items: page.items.map((item) =>
      item.kind === 'image' ? { ...item, src: originalOf(item.shotId) ?? item.src } : item,
    ),
  }));
}
