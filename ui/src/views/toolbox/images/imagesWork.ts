// The work of the images tool: loading a folder's images with their sizes and thumbnails, and
// re-encoding them as JPEG pictures in batches of at most 200 MiB of source bytes, so that the
// page never holds more of the folder's bytes than one batch.
import { api } from '../../../api/commands';
import { reencodeImage } from '../../../api/imageBytes';
import { fetchImageBytes } from '../../../api/media';
import { abortError } from '../../../documents/workers';
import type { PictureImage } from '../../../workers/types';
import { maxSideAt } from '../toolboxLogic';

/** Source bytes re-encoded at a time. */
export const BATCH_BYTES = 209_715_200;

const THUMB_WIDTH = 220;

export interface LoadedImage {
  name: string;
  path: string;
  width: number;
  height: number;
  mime: string;
  size: number;
}

const labelMime = (path: string) => (/\.jpe?g$/i.test(path) ? 'image/jpeg' : 'image/png');

function decode(bytes: Uint8Array): Promise<HTMLImageElement> {
  const url = URL.createObjectURL(new Blob([bytes as BlobPart]));
  const img = new Image();
  return new Promise<HTMLImageElement>((resolve, reject) => {
    img.onload = () => resolve(img);
    img.onerror = () => reject(new Error('decode'));
    img.src = url;
  }).finally(() => URL.revokeObjectURL(url));
}

/** A PNG data URL of the picture at most 220 pixels wide; "" when it cannot be drawn. */
function thumbnailOf(img: HTMLImageElement): string {
  try {
    const w = Math.min(THUMB_WIDTH, img.naturalWidth);
    const h = Math.max(1, Math.round((w * img.naturalHeight) / Math.max(1, img.naturalWidth)));
    const canvas = document.createElement('canvas');
    canvas.width = Math.max(1, w);
    canvas.height = h;
    canvas.getContext('2d')?.drawImage(img, 0, 0, canvas.width, h);
    return canvas.toDataURL('image/png');
  } catch {
    return '';
  }
}

/** The folder's images in the listing's order with their thumbnails; an image that fails fails the load. */
export async function loadFolder(
  folder: string,
  signal: AbortSignal,
): Promise<{ images: LoadedImage[]; thumbnails: string[] }> {
  const listed = await api.listImages(folder);
  const images: LoadedImage[] = [];
  const thumbnails: string[] = [];
  for (const item of listed) {
    if (signal.aborted) throw abortError();
    const { bytes } = await fetchImageBytes(item.path);
    const img = await decode(bytes);
    images.push({
      name: item.name,
      path: item.path,
      width: img.naturalWidth,
      height: img.naturalHeight,
      mime: labelMime(item.path),
      size: bytes.length,
    });
    thumbnails.push(thumbnailOf(img));
  }
  return { images, thumbnails };
}

/**
 * Re-encodes the images in order as JPEG at the quality, their longer side scaled to the
 * resolution percentage; source bytes are read and re-encoded in batches of at most `batchBytes`.
 */
export async function reencodeInBatches(
  images: readonly LoadedImage[],
  settings: { quality: number; resolution: number },
  run: { signal: AbortSignal; onProgress: (done: number, total: number) => void; batchBytes?: number },
): Promise<PictureImage[]> {
  const limit = run.batchBytes ?? BATCH_BYTES;
  const pictures: PictureImage[] = [];
  let batch: Uint8Array[] = [];
  let batchBytes = 0;
  const flush = async () => {
    for (const bytes of batch) {
      if (run.signal.aborted) throw abortError();
      const image = images[pictures.length]!;
      const maxWidth = maxSideAt(image.width, image.height, settings.resolution);
      const r = await reencodeImage(
        bytes,
        { format: 'jpeg', quality: settings.quality, maxWidth },
        image.width,
        image.height,
      );
      pictures.push({ name: image.name, bytes: r.bytes, width: r.width, height: r.height, mime: r.mime });
      run.onProgress(pictures.length, images.length);
    }
    batch = [];
    batchBytes = 0;
  };
  for (const image of images) {
    if (run.signal.aborted) throw abortError();
    const { bytes } = await fetchImageBytes(image.path);
    batch.push(bytes);
    batchBytes += bytes.length;
    if (batchBytes >= limit) await flush();
  }
  await flush();
  return pictures;
}
