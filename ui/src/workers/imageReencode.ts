// Re-encoding of one picture: decoded at its target size (the longer side bounded by maxWidth when
// the source size is known), drawn on white with its annotations and encoded as JPEG or PNG.
import { reencodeSize } from '../api/imageBytes';
import { imageSize } from '../api/imageSize';
import { drawShot } from './drawShot';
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
  try {
    const mime = req.format === 'jpeg' ? 'image/jpeg' : 'image/png';
    // Drawn at the target size: a decoder that ignored the requested size is scaled here, so the
    // result has the same geometry either way.
    const bytes = await drawShot(bitmap, {
      width,
      height,
      onWhite: true,
      annotations: req.annotations,
      sourceWidth: req.width > 0 ? req.width : bitmap.width,
      mime,
      quality: mime === 'image/jpeg' ? req.quality / 100 : undefined,
      inMemory: bitmap.width === width && bitmap.height === height,
    });
    return { bytes, width, height, mime };
  } finally {
    // The pixels are given back now rather than when the collector finds the bitmap: a worker
    // handles picture after picture.
    bitmap.close();
  }
}
