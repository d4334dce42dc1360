// A shot's picture at print size with its annotations burned in: decoded, scaled, annotated and
// encoded on a canvas. Runs on the page and in the shot-image workers alike.
import type { AnnotationItem } from '../layout/types';
import { drawShot } from '../../workers/drawShot';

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
    const drawing = { width: w, height: h, onWhite: mime === 'image/jpeg', sourceWidth: bitmap.width };
    const out = await drawShot(bitmap, { ...drawing, annotations, mime, quality });
    return { bytes: out, mime, w, h };
  } catch {
    return null;
  } finally {
    bitmap?.close();
  }
}
