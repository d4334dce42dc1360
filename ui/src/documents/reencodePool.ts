// Re-encoding of the pictures of a document before it is built: in a pool of
// max(1, floor(logical processors / 2)) image workers, each given its next picture when it answers;
// on the page itself, one by one, where the web view has no bitmap decoder.
import { reencodeImage, sniffImageMime } from '../api/imageBytes';
import { t } from '../i18n/translate';
import type { PictureImage, ReencodeRequest, ReencodeResult } from '../workers/types';
import { abortError, createImageReencodeWorker } from './workers';

export interface ReencodeSettings {
  /** "png" keeps PNG; any other value gives JPEG. */
  format: string;
  /** JPEG quality 0-100. */
  quality: number;
  /** Longest edge in pixels; 0: no bound. */
  maxWidth: number;
  /** The longest edge of one picture, in place of `maxWidth` (for a bound relative to each picture's size). */
  maxWidthOf?: (p: PictureImage) => number;
}

const boundOf = (p: PictureImage, s: ReencodeSettings): number => s.maxWidthOf?.(p) ?? s.maxWidth;

export interface ReencodeRun {
  signal?: AbortSignal;
  onProgress?: (done: number, total: number) => void;
  /** Workers in the pool; by default half the logical processors (4 assumed when unknown). */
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

export function defaultPoolSize(processors: number | undefined = globalThis.navigator?.hardwareConcurrency): number {
  return Math.max(1, Math.floor((processors || 4) / 2));
}

/**
 * A PNG picture that needs no resizing passes as it is when PNG is asked for; everything else is
 * re-encoded (also a picture of another type, which would otherwise be labelled PNG).
 */
export function passesUnchanged(p: PictureImage, s: ReencodeSettings): boolean {
  const bound = boundOf(p, s);
  const fits = bound <= 0 || Math.max(p.width, p.height) <= bound;
  return s.format === 'png' && fits && sniffImageMime(p.bytes) === 'image/png';
}

const outputFormat = (s: ReencodeSettings) => (s.format === 'png' ? 'png' : 'jpeg');

function requestOf(p: PictureImage, id: number, s: ReencodeSettings): ReencodeRequest {
  return {
    id,
    bytes: p.bytes,
    srcMime: sniffImageMime(p.bytes),
    format: outputFormat(s),
    quality: s.quality,
    maxWidth: boundOf(p, s),
    width: p.width,
    height: p.height,
  };
}

/** Decoded pixel bytes (4 a pixel) a picture of known size takes while a worker holds it. */
const decodedBytes = (p: PictureImage): number => Math.max(0, p.width) * Math.max(0, p.height) * 4;

/**
 * A worker is replaced once the pictures it was given add up to this many decoded bytes: what a
 * worker has used (request and answer buffers, blobs, decoder memory) is otherwise given back only
 * when its collector runs, and ending the worker gives all of it back at once. About four camera
 * pictures of 12 megapixels, or some twenty full-HD shots.
 */
export const WORKER_DECODED_BYTES = 192 * 1024 * 1024;

function inPool(
  todo: number[],
  pictures: PictureImage[],
  out: PictureImage[],
  s: ReencodeSettings,
  run: ReencodeRun,
  report: () => void,
): Promise<void> {
  return new Promise((resolve, reject) => {
    const workers = new Set<Worker>();
    const budget = run.workerDecodedBytes ?? WORKER_DECODED_BYTES;
    let next = 0;
    let answered = 0;
    let settled = false;
    const settle = (error?: unknown) => {
      if (settled) return;
      settled = true;
      run.signal?.removeEventListener('abort', onAbort);
      for (const w of workers) w.terminate();
      if (error === undefined) resolve();
      else reject(error);
    };
    const onAbort = () => settle(abortError());
    const feed = (w: Worker) => {
      if (next >= todo.length) return;
      const i = todo[next++]!;
      const p = pictures[i]!;
      const bytes = p.bytes;
      const whole = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength;
      w.postMessage(requestOf(p, i, s), run.handOver && whole ? [bytes.buffer as ArrayBuffer] : []);
    };
    // Starts a worker and gives it its first picture; false when it could not be started.
    const start = (): boolean => {
      let w: Worker;
      try {
        w = (run.createWorker ?? createImageReencodeWorker)();
      } catch (e) {
        settle(e);
        return false;
      }
      workers.add(w);
      let spent = 0;
      w.onmessage = (event: MessageEvent<ReencodeResult>) => {
        const answer = event.data;
        if ('error' in answer) return settle(new Error(answer.error));
        const i = answer.id as number;
        out[i] = {
          name: pictures[i]!.name,
          bytes: answer.bytes,
          width: answer.width,
          height: answer.height,
          mime: answer.mime,
        };
        answered += 1;
        spent += decodedBytes(pictures[i]!);
        report();
        if (answered === todo.length) settle();
        else if (spent >= budget && next < todo.length) {
          w.terminate();
          workers.delete(w);
          start();
        } else feed(w);
      };
      w.onerror = () => settle(new Error(t('assemble.error.imageProcess')));
      feed(w);
      return true;
    };
    run.signal?.addEventListener('abort', onAbort);
    const size = Math.min(run.poolSize ?? defaultPoolSize(), todo.length);
    for (let k = 0; k < size && !settled; k += 1) if (!start()) return;
  });
}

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
      const r = await reencodeImage(
        p.bytes,
        { format: outputFormat(s), quality: s.quality, maxWidth: boundOf(p, s) },
        p.width,
        p.height,
      );
      out[i] = { name: p.name, ...r };
      report();
    }
    return out;
  }
  await inPool(todo, pictures, out, s, run, report);
  return out;
}
