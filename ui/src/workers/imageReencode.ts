// Re-encoding of one picture: decoded at its target size (the longer side bounded by maxWidth when
// the source size is known), flattened onto white and encoded as JPEG or PNG.
import { reencodeSize } from '../api/imageBytes';
import { imageSize } from '../api/imageSize';
import { NO_CANVAS, context2d, encodeCanvas, makeCanvas, releaseCanvas, type AnyCanvas } from './canvas';
import type { ReencodeRequest } from './types';

export interface Reencoded {
  bytes: Uint8Array;
  width: number;
  height: number;
  mime: string;
}

/**
 * The picture decoded at the target size. A PNG whose header states that size is decoded as it
 * is: asking the decoder for the size it has anyway gives the same pixels through a second,
 * full-size copy.
 */
async function decodeAt(req: ReencodeRequest, source: Blob, size: [number, number] | null): Promise<ImageBitmap> {
  if (!size) return createImageBitmap(source);
  const [width, height] = size;
  const stated = req.srcMime === 'image/png' ? imageSize(req.bytes) : null;
  if (stated?.width === width && stated.height === height) {
    const bitmap = await createImageBitmap(source);
    if (bitmap.width === width && bitmap.height === height) return bitmap;
    bitmap.close();
  }
  return createImageBitmap(source, { resizeWidth: width, resizeHeight: height, resizeQuality: 'high' });
}

export async function reencode(req: ReencodeRequest): Promise<Reencoded> {
  const source = new Blob([req.bytes as BlobPart], { type: req.srcMime });
  const sized = req.width > 0 && req.height > 0 ? reencodeSize(req.width, req.height, req.maxWidth) : null;
  const bitmap = await decodeAt(req, source, sized);
  const [width, height] = sized ?? [bitmap.width, bitmap.height];
  let canvas: AnyCanvas | null = null;
  try {
    canvas = makeCanvas(width, height);
    // A picture copied pixel for pixel encodes the same from a canvas in memory, several times
    // faster than from one drawn by the graphics renderer (whose pixels must be read back); a
    // scaled one is left to the renderer, whose resampling differs.
    const unscaled = bitmap.width === width && bitmap.height === height;
    const ctx = context2d(canvas, unscaled);
    if (!ctx) throw new Error(NO_CANVAS);
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, width, height);
    // Drawn at the target size: a decoder that ignored the requested size is scaled here, so the
    // result has the same geometry either way.
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(bitmap, 0, 0, width, height);
    const mime = req.format === 'jpeg' ? 'image/jpeg' : 'image/png';
    const bytes = await encodeCanvas(canvas, mime, mime === 'image/jpeg' ? req.quality / 100 : undefined);
    return { bytes, width, height, mime };
  } finally {
    // The pixels are given back now rather than when the collector finds the objects: a worker
    // handles picture after picture, and a canvas or bitmap kept until then holds a whole picture.
    bitmap.close();
    if (canvas) releaseCanvas(canvas);
  }
}
