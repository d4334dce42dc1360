// A laid-out page of the book drawn on a canvas at 3 pixels per point, as the page view shows it,
// and encoded as JPEG. Runs on the page and in the PDF page workers alike: where its pictures come
// from and the script of its fonts are given, so that both draw the same pixels.
import type { LayoutPage, PageItem } from '../../layout/types';
import { fontStack, type Script } from '../../view/fontStacks';
import {
  encodeCanvas,
  makeCanvas,
  releaseCanvas,
  requireContext2d,
  type Context2D as Ctx2D,
} from '../../../workers/canvas';
import { pixelate } from '../drawAnnotations';
import { fitPicture, followPicture, type Placement } from './placement';

export const PDF_SCALE = 3;

/** A decoded picture and its natural size. */
export interface PagePicture {
  source: CanvasImageSource;
  w: number;
  h: number;
}

/** The decoded picture of an address, or null when it cannot be had (the page goes without it). */
export type PagePictures = (src: string) => Promise<PagePicture | null>;

function drawText(ctx: Ctx2D, item: Extract<PageItem, { kind: 'text' }>, script: Script): void {
  ctx.font = `${item.font === 'bold' ? '600 ' : ''}${item.size}px ${fontStack(item.font === 'sans' ? 'sans' : 'serif', script)}`;
  ctx.fillStyle = item.color || '#000';
  const m = ctx.measureText(item.text).width;
  const x = item.align === 'center' ? item.x + (item.w - m) / 2 : item.align === 'right' ? item.x + item.w - m : item.x;
  ctx.fillText(item.text, x, item.y + 0.82 * item.size);
}

function drawLabel(ctx: Ctx2D, item: Extract<PageItem, { kind: 'label' }>, script: Script): void {
  const k = item.size;
  ctx.font = `600 ${k}px ${fontStack('sans', script)}`;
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

async function drawPage(ctx: Ctx2D, page: LayoutPage, pictures: PagePictures, script: Script): Promise<void> {
  const placements = new Map<number, Placement>();
  for (const item of page.items) {
    if (item.kind !== 'image') continue;
    const picture = await pictures(item.src);
    if (!picture) continue;
    const p = fitPicture(item, picture.w || item.w, picture.h || item.h);
    ctx.drawImage(picture.source, p.dx, p.dy, p.dw, p.dh);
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
    if (item.kind === 'text') drawText(ctx, item, script);
    else if (item.kind === 'label') drawLabel(ctx, item, script);
  }
}

/**
 * One page as JPEG bytes at 3 pixels per point, its pictures taken from `pictures` and its texts
 * set in the fonts of `script`. Fails when the canvas cannot be encoded.
 */
async function drawPageJpeg(page: LayoutPage, pictures: PagePictures, script: Script): Promise<Uint8Array> {
  const canvas = makeCanvas(Math.max(1, Math.round(page.w * PDF_SCALE)), Math.max(1, Math.round(page.h * PDF_SCALE)));
  try {
    const ctx = requireContext2d(canvas);
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.scale(PDF_SCALE, PDF_SCALE);
    await drawPage(ctx, page, pictures, script);
    const quality = page.items.some((i) => i.kind === 'label') ? 0.95 : 0.92;
    const jpeg = await encodeCanvas(canvas, 'image/jpeg', quality).catch(() => null);
    if (!jpeg) throw new Error('canvas 导出失败');
    return jpeg;
  } finally {
    releaseCanvas(canvas);
  }
}

/** A picture's address and its file's bytes, or null when they could not be read. */
export interface PictureBytes {
  src: string;
  bytes: Uint8Array | null;
}

/**
 * One page as JPEG bytes with its pictures decoded from their files' bytes, each once; the decoded
 * pictures are let go with the page.
 */
export async function drawPageFromBytes(
  page: LayoutPage,
  files: readonly PictureBytes[],
  script: Script,
): Promise<Uint8Array> {
  const bytesOf = new Map(files.map((f) => [f.src, f.bytes]));
  const decoded = new Map<string, Promise<ImageBitmap | null>>();
  const pictures: PagePictures = async (src) => {
    let pending = decoded.get(src);
    if (!pending) {
      const bytes = bytesOf.get(src);
      pending = bytes ? createImageBitmap(new Blob([bytes as BlobPart])).catch(() => null) : Promise.resolve(null);
      decoded.set(src, pending);
    }
    const bitmap = await pending;
    return bitmap ? { source: bitmap, w: bitmap.width, h: bitmap.height } : null;
  };
  try {
    return await drawPageJpeg(page, pictures, script);
  } finally {
    for (const pending of decoded.values()) (await pending)?.close();
  }
}

/** A page for a PDF page worker: its index, the page, its pictures' bytes and the fonts' script. */
export interface PageDrawRequest {
  index: number;
  page: LayoutPage;
  files: PictureBytes[];
  script: Script;
}

/** A worker's answer: the page's JPEG bytes, or null when it could not be drawn. */
export interface PageDrawResult {
  index: number;
  jpeg: Uint8Array | null;
}
