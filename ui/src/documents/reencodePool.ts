// Re-encoding of the pictures of a document before it is built: in a pool of
// max(1, floor(logical processors / 2)) image workers, each given its next picture when it answers;
// on the page itself, one by one, where the web view has no bitmap decoder.
import type { AnnotationItem } from '../annotations/items';
import { reencodeSize, sniffImageMime } from '../api/imageBytes';
import type { PixelSize } from '../api/imageSize';
import { reencode } from '../workers/imageReencode';
import { errorText, type PictureImage, type ReencodeRequest } from '../workers/types';
import { FileJpegs, isPictureFile, type PictureFile } from './fileJpegs';
import { ReencodeWorkers } from './reencodeWorkers';
import { PictureError, abortError } from './workers';
import { poolSize, processorCount } from './workerPool';

export interface ReencodeSettings {
  /** "png" keeps PNG; any other value gives JPEG. */
  format: string;
  /** JPEG quality 0-100. */
  quality: number;
  /** Longest edge in pixels; 0: no bound. */
  maxWidth: number;
  /** The longest edge of one picture, in place of `maxWidth` (for a bound relative to each picture's size). */
  maxWidthOf?: (p: PixelSize) => number;
  /**
   * The annotation items of a picture, by its name, burned into it; a picture with items is always
   * drawn by the workers (never passed unchanged nor made by the core).
   */
  annotationsOf?: (name: string) => readonly AnnotationItem[] | null | undefined;
  /** Every picture is decoded and drawn, also one that could pass unchanged. */
  decodeAll?: boolean;
}

const boundOf = (p: PixelSize, s: ReencodeSettings): number => s.maxWidthOf?.(p) ?? s.maxWidth;
const annotationsOf = (p: { name: string }, s: ReencodeSettings) => {
  const items = s.annotationsOf?.(p.name);
  return items && items.length > 0 ? items : null;
};

export interface ReencodeRun {
  signal?: AbortSignal;
  onProgress?: (done: number, total: number) => void;
  /** Workers in the pool; by default `poolSize()`. */
  poolSize?: number;
  createWorker?: () => Worker;
  /**
   * Hands each picture's buffer to its worker instead of copying it (the caller no longer needs
   * the source bytes), so that a batch is held once, not twice. A buffer that other bytes share
   * is copied.
   */
  handOver?: boolean;
  /** Decoded bytes after which a worker is replaced (tests); see `WORKER_DECODED_BYTES`. */
  workerDecodedBytes?: number;
}

/**
 * A PNG picture that needs no resizing passes as it is when PNG is asked for; everything else is
 * re-encoded (also a picture of another type, which would otherwise be labelled PNG).
 */
export function passesUnchanged(p: PictureImage, s: ReencodeSettings): boolean {
  if (s.decodeAll || annotationsOf(p, s)) return false;
  const bound = boundOf(p, s);
  const fits = bound <= 0 || Math.max(p.width, p.height) <= bound;
  return s.format === 'png' && fits && sniffImageMime(p.bytes) === 'image/png';
}

const outputFormat = (s: ReencodeSettings) => (s.format === 'png' ? 'png' : 'jpeg');

function requestOf(p: PictureImage, id: number, s: ReencodeSettings): ReencodeRequest {
  const annotations = annotationsOf(p, s);
  return {
    id,
    bytes: p.bytes,
    srcMime: sniffImageMime(p.bytes),
    format: outputFormat(s),
    quality: s.quality,
    maxWidth: boundOf(p, s),
    width: p.width,
    height: p.height,
    ...(annotations ? { annotations } : {}),
  };
}

/**
 * A worker is replaced once the pictures it was given add up to this many decoded bytes: what a
 * worker has used (request and answer buffers, blobs, decoder memory) is otherwise given back only
 * when its collector runs, and ending the worker gives all of it back at once. About four camera
 * pictures of 12 megapixels, or some twenty full-HD shots.
 */
export const WORKER_DECODED_BYTES = 192 * 1024 * 1024;

const workersFor = (run: ReencodeRun, work: number, onAnswer: (i: number, p: PictureImage) => void) =>
  new ReencodeWorkers(
    {
      size: Math.min(run.poolSize ?? poolSize(), work),
      signal: run.signal,
      createWorker: run.createWorker,
      handOver: run.handOver,
      workerDecodedBytes: run.workerDecodedBytes ?? WORKER_DECODED_BYTES,
    },
    onAnswer,
  );

/**
 * Answers the pictures in their order, re-encoded as the settings say. A worker's error answer
 * fails the whole step with its text; a failed worker with "Image processing failed"; a stop
 * with an abort error.
 */
export async function reencodePictures(
  pictures: PictureImage[],
  s: ReencodeSettings,
  run: ReencodeRun = {},
): Promise<PictureImage[]> {
  if (run.signal?.aborted) throw abortError();
  const out: PictureImage[] = new Array(pictures.length);
  const todo: number[] = [];
  pictures.forEach((p, i) => {
    if (passesUnchanged(p, s)) out[i] = { ...p, mime: 'image/png' };
    else todo.push(i);
  });
  let done = pictures.length - todo.length;
  const report = () => run.onProgress?.((done += 1), pictures.length);
  if (todo.length === 0) return out;
  if (typeof createImageBitmap !== 'function') {
    for (const i of todo) {
      if (run.signal?.aborted) throw abortError();
      const p = pictures[i]!;
      const { bytes, width, height, mime } = await reencode(requestOf(p, i, s)).catch((e: unknown) => {
        throw new PictureError(p.name, errorText(e));
      });
      out[i] = { name: p.name, bytes, width, height, mime };
      report();
    }
    return out;
  }
  const pool = workersFor(run, todo.length, (i, p) => {
    out[i] = p;
    report();
  });
  for (const i of todo) pool.submit(pictures[i]!, requestOf(pictures[i]!, i, s));
  await pool.close();
  return out;
}

export interface ReadRun extends Omit<ReencodeRun, 'onProgress'> {
  /** Pictures read but not yet answered at most; twice the pool by default. */
  ahead?: number;
  /** Source bytes read but not yet answered at most (one picture is always allowed). */
  aheadBytes?: number;
  /**
   * Files with the core at once at most; by default one a logical processor: the core makes their
   * JPEGs on threads of its own while the page and its workers wait, so it is not bound to the
   * workers' half of the processors.
   */
  coreJobs?: number;
}

/**
 * The size the core makes the file's JPEG at, or null where it leaves the file to the workers: a
 * JPEG at a whole quality of a picture without annotations, kept at its stated size or reduced
 * (the core reduces a picture as the workers' decoder does, to the same picture within one level
 * a channel).
 */
function coreSize(f: PictureFile, s: ReencodeSettings): PixelSize | null {
  if (annotationsOf(f, s)) return null;
  if (outputFormat(s) !== 'jpeg' || !Number.isInteger(s.quality) || s.quality < 0 || s.quality > 100) return null;
  if (!(f.width > 0 && f.height > 0)) return null;
  const [width, height] = reencodeSize(f.width, f.height, boundOf(f, s));
  return width <= f.width && height <= f.height ? { width, height } : null;
}

/**
 * Reads `count` pictures one after the other with `read` (null: the picture is left out) while
 * the workers re-encode those already read, so that the workers are not kept waiting for a whole
 * list to be read; answers the re-encoded pictures in reading order. Reading stays at most
 * `ahead` pictures and `aheadBytes` source bytes ahead of the answers, which bounds the memory
 * whatever the count. A picture read as a file (`PictureFile`) that the settings make a JPEG
 * (kept at its size or reduced) goes to the core, at most `coreJobs` at a time; the core leaves
 * it to the workers (through its `load`) where it cannot make the canvas's picture. Failures and stops
 * as for `reencodePictures`; a failed read ends the workers and fails with its error. Progress is
 * the reader's to report.
 */
export async function reencodeAsRead(
  count: number,
  read: (index: number) => Promise<PictureImage | PictureFile | null>,
  s: ReencodeSettings,
  run: ReadRun = {},
): Promise<PictureImage[]> {
  if (run.signal?.aborted) throw abortError();
  const out: Array<PictureImage | null> = new Array(count).fill(null);
  const loaded = async (p: PictureImage | PictureFile | null) => (p && isPictureFile(p) ? p.load() : p);
  if (typeof createImageBitmap !== 'function') {
    for (let i = 0; i < count; i += 1) {
      const p = await loaded(await read(i));
      if (p) out[i] = (await reencodePictures([p], s, run))[0]!;
    }
    return out.filter((p): p is PictureImage => p !== null);
  }
  const workers = Math.min(run.poolSize ?? poolSize(), count);
  const pool = workersFor(run, count, (i, p) => (out[i] = p));
  const files = new FileJpegs(run.coreJobs ?? processorCount(), s.quality, run.signal);
  const ahead = run.ahead ?? 2 * workers;
  const take = (i: number, p: PictureImage | null) => {
    if (!p) return;
    if (passesUnchanged(p, s)) out[i] = { ...p, mime: 'image/png' };
    else pool.submit(p, requestOf(p, i, s));
  };
  try {
    for (let i = 0; i < count; i += 1) {
      await pool.room(ahead, run.aheadBytes ?? Infinity);
      await files.room();
      if (run.signal?.aborted) throw abortError();
      const p = await read(i);
      const size = p && isPictureFile(p) ? coreSize(p, s) : null;
      if (p && isPictureFile(p) && size) {
        files.start(
          p,
          size,
          (made) => (out[i] = made),
          async () => take(i, await p.load()),
        );
      } else take(i, await loaded(p));
    }
    await files.drain();
    await pool.close();
  } catch (e) {
    pool.cancel(e);
    throw e;
  }
  return out.filter((p): p is PictureImage => p !== null);
}
