// The pictures of a rule export: shot images read through the media server (or whole through the
// core when the stream fails) and kept as PNG, pictures handed over by the player, and their
// re-encoding while they are read, with a bounded amount of sources in memory.
import { itemsByShot, type AnnotationItem } from '../../../annotations/items';
import { api } from '../../../api/commands';
import { base64ToBytes, bytesToPng, sniffImageMime } from '../../../api/imageBytes';
import { fetchImageBytes } from '../../../api/media';
import type { ShotMetaRow } from '../../../api/records';
import {
  reencodeAsRead,
  reencodePictures,
  type PictureFile,
  type PictureImage,
  type ReencodeSettings,
} from '../../../documents';
import { errorMessage } from '../../../api/appError';
import { imageSize } from '../../../api/imageSize';
import { takeNewCaptures } from '../../workspace/player/handover';
import { memoryBudget } from './batches';

/** The size a picture's header states; 0 x 0 where it cannot be read. */
const headerSize = (bytes: Uint8Array) => imageSize(bytes) ?? { width: 0, height: 0 };

async function asPng(name: string, bytes: Uint8Array, row: ShotMetaRow): Promise<PictureImage> {
  if (sniffImageMime(bytes) !== 'image/png') {
    const png = await bytesToPng(bytes, sniffImageMime(bytes));
    return { name, mime: 'image/png', ...png };
  }
  const known = (row.width ?? 0) > 0 && (row.height ?? 0) > 0;
  const size = known ? { width: row.width!, height: row.height! } : headerSize(bytes);
  return { name, bytes, mime: 'image/png', ...size };
}

/**
 * The annotation items of the shots, by the shot's name (the name of its image file); shots
 * without items are absent. A failed read fails: a shot must not go out without its redactions.
 */
export async function annotationsByName(
  projectId: string,
  rows: readonly ShotMetaRow[],
): Promise<Map<string, AnnotationItem[]>> {
  const byShot = itemsByShot(await api.shotAnnotationsAll(projectId));
  const out = new Map<string, AnnotationItem[]>();
  for (const row of rows) {
    const items = byShot.get(row.id);
    if (items && items.length > 0) out.set(row.name, items);
  }
  return out;
}

/** A shot's image as PNG, or null when it cannot be read either way (the shot is left out). */
export async function loadShotPicture(row: ShotMetaRow, rawDir: string): Promise<PictureImage | null> {
  const path = `${rawDir}/${row.name}`;
  try {
    const { bytes } = await fetchImageBytes(path);
    return await asPng(row.name, bytes, row);
  } catch {
    try {
      const whole = await api.readImage(path);
      return await asPng(row.name, base64ToBytes(whole.data_base64), row);
    } catch (e) {
      console.warn('加载截图失败', path, e);
      return null;
    }
  }
}

/**
 * A shot of known size as its file, which the re-encoding may hand to the core without reading it;
 * where it does not, the picture is loaded as by `loadShotPicture`. A shot of unknown size is
 * loaded at once.
 */
export async function shotPictureSource(row: ShotMetaRow, rawDir: string): Promise<PictureImage | PictureFile | null> {
  const known = (row.width ?? 0) > 0 && (row.height ?? 0) > 0;
  if (!known) return loadShotPicture(row, rawDir);
  const load = () => loadShotPicture(row, rawDir);
  return { name: row.name, path: `${rawDir}/${row.name}`, width: row.width!, height: row.height!, load };
}

/** The player's captures since the last call, read back as PNG; failures are reported by name. */
export async function takeHandedPictures(): Promise<{
  pictures: PictureImage[];
  failures: Array<{ name: string; detail: string }>;
}> {
  const pictures: PictureImage[] = [];
  const failures: Array<{ name: string; detail: string }> = [];
  for (const entry of takeNewCaptures()) {
    try {
      const { bytes, mime } = await fetchImageBytes(entry.path);
      const png = mime === 'image/png' ? { bytes, ...headerSize(bytes) } : await bytesToPng(bytes, mime);
      pictures.push({ name: entry.name, mime: 'image/png', ...png });
    } catch (e) {
      failures.push({ name: entry.name, detail: errorMessage(e) });
    }
  }
  return { pictures, failures };
}

export interface PrepareRun {
  signal: AbortSignal;
  onProgress: (done: number, total: number) => void;
  deviceMemoryGiB?: number;
}

/**
 * The document's pictures in order: the existing shots read one after the other while the workers
 * re-encode those already read (reading stays at most the memory budget of sources ahead), then
 * the extra pictures. A shot that cannot be read is left out.
 */
export async function preparePictures(
  shots: readonly ShotMetaRow[],
  extras: readonly PictureImage[],
  rawDir: string,
  settings: ReencodeSettings,
  run: PrepareRun,
): Promise<PictureImage[]> {
  const existing = shots.filter((s) => s.fileExists);
  const total = existing.length + extras.length;
  let done = 0;
  const read = async (i: number) => {
    const picture = await shotPictureSource(existing[i]!, rawDir);
    run.onProgress((done += 1), total);
    return picture;
  };
  const out = await reencodeAsRead(existing.length, read, settings, {
    signal: run.signal,
    handOver: true,
    aheadBytes: memoryBudget(run.deviceMemoryGiB),
  });
  if (extras.length > 0) {
    // The extras stay in memory for later documents: their bytes are copied, not handed over.
    const copies = extras.map((p) => ({ ...p, bytes: p.bytes.slice() }));
    out.push(...(await reencodePictures(copies, settings, { signal: run.signal, handOver: true })));
    run.onProgress(total, total);
  }
  return out;
}
