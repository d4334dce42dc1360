// The work of the images tool: loading a folder's images with their sizes and thumbnails, and
// re-encoding them as JPEG pictures. Both read the source bytes in batches of at most 200 MiB, so
// that the page never holds more of the folder than one batch, and hand each batch to the page's
// pool of image workers.
import { api } from '../../../api/commands';
import { bytesToBase64 } from '../../../api/imageBytes';
import { fetchImageBytes } from '../../../api/media';
import { reencodePictures } from '../../../documents/reencodePool';
import { PictureError, abortError } from '../../../documents/workers';
import { pictureDamage } from '../../../api/pictureWhole';
import type { PictureImage } from '../../../workers/types';
import { maxSideAt } from '../toolboxLogic';
import { imageSize, type PixelSize } from '../../../api/imageSize';

/** Source bytes held at a time. */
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

interface Source {
  name: string;
  path: string;
}

const labelMime = (path: string) => (/\.jpe?g$/i.test(path) ? 'image/jpeg' : 'image/png');

/**
 * Reads the sources in order and hands them on in batches: a batch is handed on as soon as its
 * bytes reach `limit`, the rest at the end. Answers nothing; `onBatch` keeps what it needs.
 */
async function inBatches<T extends Source>(
  sources: readonly T[],
  limit: number,
  signal: AbortSignal,
  onBatch: (batch: Array<{ source: T; bytes: Uint8Array }>) => Promise<void>,
): Promise<void> {
  let batch: Array<{ source: T; bytes: Uint8Array }> = [];
  let held = 0;
  for (const source of sources) {
    if (signal.aborted) throw abortError();
    const { bytes } = await fetchImageBytes(source.path);
    batch.push({ source, bytes });
    held += bytes.length;
    if (held >= limit) {
      await onBatch(batch);
      batch = [];
      held = 0;
    }
  }
  if (batch.length > 0) await onBatch(batch);
}

/** The size from the header, or else from decoding the picture. */
async function sizeOf(bytes: Uint8Array): Promise<PixelSize> {
  const fromHeader = imageSize(bytes);
  if (fromHeader && fromHeader.width > 0 && fromHeader.height > 0) return fromHeader;
  const bitmap = await createImageBitmap(new Blob([bytes as BlobPart]));
  const size = { width: bitmap.width, height: bitmap.height };
  bitmap.close();
  return size;
}

/** A picture's failure, named: "{name}: {text}". */
const named = (name: string, e: unknown) => new Error(`${name}: ${e instanceof Error ? e.message : String(e)}`);

/** The size of a picture that holds all its data; a damaged one fails with its name. */
async function measure(name: string, bytes: Uint8Array): Promise<PixelSize> {
  const damage = pictureDamage(bytes);
  if (damage) throw named(name, damage);
  return sizeOf(bytes).catch((e: unknown) => {
    throw named(name, e);
  });
}

/** File names in order, numbers compared as numbers: photo_2 before photo_10. */
const NAME_ORDER = new Intl.Collator(undefined, { numeric: true });
export const byFileName = (a: { name: string }, b: { name: string }) =>
  NAME_ORDER.compare(a.name, b.name) || (a.name < b.name ? -1 : a.name > b.name ? 1 : 0);

/** The longer side that makes a thumbnail 220 pixels wide (0 for a picture no wider). */
const thumbBound = (p: PixelSize) =>
  p.width > THUMB_WIDTH ? Math.round((THUMB_WIDTH * Math.max(p.width, p.height)) / p.width) : 0;

/**
 * The folder's images in file-name order with PNG thumbnails. Every picture is checked whole and
 * decoded; one that is not fails the load with its name.
 */
export async function loadFolder(
  folder: string,
  signal: AbortSignal,
  batchBytes = BATCH_BYTES,
): Promise<{ images: LoadedImage[]; thumbnails: string[] }> {
  const listed = [...(await api.listImages(folder))].sort(byFileName);
  const images: LoadedImage[] = [];
  const thumbnails: string[] = [];
  await inBatches(listed, batchBytes, signal, async (batch) => {
    const pictures: PictureImage[] = [];
    for (const { source, bytes } of batch) {
      const size = await measure(source.name, bytes);
      images.push({ ...size, name: source.name, path: source.path, mime: labelMime(source.path), size: bytes.length });
      pictures.push({ ...size, name: source.name, bytes, mime: labelMime(source.path) });
    }
    // Every picture is decoded for its thumbnail, so that one the web view cannot decode is
    // refused now, by name, rather than printed blank.
    const thumbs = await reencodePictures(
      pictures,
      { format: 'png', quality: 100, maxWidth: 0, maxWidthOf: thumbBound, decodeAll: true },
      { signal, handOver: true },
    ).catch((e: unknown) => {
      throw e instanceof PictureError ? named(e.picture, e) : e;
    });
    for (const t of thumbs) thumbnails.push(`data:image/png;base64,${await bytesToBase64(t.bytes)}`);
  });
  return { images, thumbnails };
}

/**
 * Re-encodes the images in order as JPEG at the quality, their longer side scaled to the
 * resolution percentage (kept at 100 %), on white.
 */
export async function reencodeInBatches(
  images: readonly LoadedImage[],
  settings: { quality: number; resolution: number },
  run: { signal: AbortSignal; onProgress: (done: number, total: number) => void; batchBytes?: number },
): Promise<PictureImage[]> {
  const pictures: PictureImage[] = [];
  await inBatches(images, run.batchBytes ?? BATCH_BYTES, run.signal, async (batch) => {
    const before = pictures.length;
    const sources = batch.map(({ source, bytes }) => ({ ...source, bytes }));
    const done = await reencodePictures(
      sources,
      {
        format: 'jpeg',
        quality: settings.quality,
        maxWidth: 0,
        maxWidthOf: (p) => maxSideAt(p.width, p.height, settings.resolution),
      },
      { signal: run.signal, handOver: true, onProgress: (n) => run.onProgress(before + n, images.length) },
    );
    pictures.push(...done);
  });
  return pictures;
}
