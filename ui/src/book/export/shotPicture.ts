// A shot's picture at print size with its annotations burned in: decoded, scaled, annotated and
// encoded on a canvas. Runs on the page and in the shot-image workers alike.
import type { AnnotationItem } from '../layout/types';
import { context2d, encodeCanvas, makeCanvas, releaseCanvas } from './canvas';
import { drawAnnotations } from './drawAnnotations';

export interface RenderedImage {
  bytes: Uint8Array;
  mime: string;
  /** Pixel size. */
  w: number;
  h: number;
}

/**
 * Decodes the picture, scales it down (never up) to at most `maxWidth` pixels wide, draws the
 * annotations on it and encodes it. Any failure gives null: the shot goes without its picture.
 */
export async function renderShotImage(
  bytes: Uint8Array,
  maxWidth: number,
  annotations: readonly AnnotationItem[] | null,
  mime: string,
  quality?: number,
): Promise<RenderedImage | null> {
  let bitmap: ImageBitmap | null = null;
  try {
    bitmap = await createImageBitmap(new Blob([bytes as BlobPart]));
    const k = Math.min(1, maxWidth / bitmap.width);
    const w = Math.max(1, Math.round(bitmap.width * k));
    const h = Math.max(1, Math.round(bitmap.height * k));
    const canvas = makeCanvas(w, h);
    const ctx = context2d(canvas);
    if (mime === 'image/jpeg') {
      ctx.fillStyle = '#ffffff';
      ctx.fillRect(0, 0, w, h);
    }
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(bitmap, 0, 0, w, h);
    if (annotations?.length) drawAnnotations(ctx, annotations, { boxW: w, boxH: h, imgW: bitmap.width });
    const out = await encodeCanvas(canvas, mime, quality);
    releaseCanvas(canvas);
    return out ? { bytes: out, mime, w, h } : null;
  } catch {
    return null;
  } finally {
    bitmap?.close();
  }
}
