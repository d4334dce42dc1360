// File bytes through the core's loopback media server: the stream URL of a path, reading image
// bytes, writing (or appending) raw bytes and storing a frame's pixels as PNG. The server's base
// address is asked for once per page.
import { t } from '../i18n/translate';
import { api } from './commands';
import { sniffImageMime } from './imageBytes';

let base: Promise<string> | null = null;

export function mediaBase(): Promise<string> {
  if (!base) {
    base = api.mediaServerBase();
    // A failed request is not kept, so that a later caller asks again.
    base.catch(() => (base = null));
  }
  return base;
}

export async function mediaStreamUrl(path: string): Promise<string> {
  return `${await mediaBase()}/stream?path=${encodeURIComponent(path)}`;
}

/** The address under which the web view shows a local file directly (images, thumbnails). */
export function assetUrl(path: string): string {
  return `asset://localhost/${encodeURIComponent(path)}`;
}

const describe = (e: unknown) => (e instanceof Error ? e.message : String(e));

export async function fetchImageBytes(path: string): Promise<{ bytes: Uint8Array; mime: string }> {
  const url = await mediaStreamUrl(path);
  let res: Response;
  try {
    res = await fetch(url);
  } catch (e) {
    throw new Error(`[fetchImageBytes] ${describe(e)}`);
  }
  if (!res.ok) throw new Error(t('apimsg.image.read.failed', { status: String(res.status) }));
  const bytes = new Uint8Array(await res.arrayBuffer());
  return { bytes, mime: sniffImageMime(bytes) };
}

/**
 * Posts a body to the media server for a path (`query` the request's further parameters). A
 * request that throws is tried once more; an answer with a failure status fails at once.
 */
async function postToMedia(what: string, path: string, query: string, body: BodyInit): Promise<void> {
  let root: string;
  try {
    root = await mediaBase();
  } catch (e) {
    throw new Error(`[${what}.mediaBase] ${describe(e)}`);
  }
  const url = `${root}/stream?path=${encodeURIComponent(path)}${query}`;
  const init: RequestInit = { method: 'POST', headers: { 'Content-Type': 'text/plain' }, body };
  let res: Response;
  try {
    res = await fetch(url, init);
  } catch {
    try {
      res = await fetch(url, init);
    } catch (e) {
      throw new Error(`[${what}.fetch] ${describe(e)}`);
    }
  }
  if (!res.ok) throw new Error(`[${what}] ${t('apimsg.write.failed', { status: String(res.status) })}`);
}

/** Writes bytes to a path (replacing the file, or appending with `append`). */
export function writeBytesHttp(path: string, bytes: Uint8Array | ArrayBuffer | Blob, append = false): Promise<void> {
  return postToMedia('writeBytesHttp', path, `&append=${append ? 1 : 0}`, bytes as BodyInit);
}

/**
 * Stores a frame's RGBA pixels (`width` x `height`) at a path as a PNG, encoded by the core: the
 * RGB samples exactly, the (opaque) alpha dropped. Replaces the file.
 */
export function writeFramePng(path: string, rgba: Uint8ClampedArray, width: number, height: number): Promise<void> {
  return postToMedia('writeFramePng', path, `&rgba=${width}x${height}`, rgba as BodyInit);
}

/** Forgets the media base (tests). */
export function resetMediaBase(): void {
  base = null;
}

/**
 * The JPEG that the page's canvas would make at quality `quality` (0-100) of the picture in the
 * file at `path`, kept at its size or, with `size`, reduced to it as the page's decoder reduces a
 * picture (then the same picture within one level a channel, not always the same bytes), made by
 * the core from the file; null where the core leaves the picture to the canvas (not a plain opaque
 * PNG, unreadable, smaller than `size`) or cannot be reached. A stop rejects with the fetch's abort
 * error.
 */
export async function canvasJpegOfFile(
  path: string,
  quality: number,
  signal?: AbortSignal,
  size?: { width: number; height: number },
): Promise<Uint8Array | null> {
  let root: string;
  try {
    root = await mediaBase();
  } catch {
    return null;
  }
  try {
    const sized = size ? `&size=${size.width}x${size.height}` : '';
    const res = await fetch(`${root}/encode?path=${encodeURIComponent(path)}&jpeg=${quality}${sized}`, { signal });
    return res.ok ? new Uint8Array(await res.arrayBuffer()) : null;
  } catch (e) {
    if (signal?.aborted) throw e;
    return null;
  }
}
