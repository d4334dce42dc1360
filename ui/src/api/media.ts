// File bytes through the core's loopback media server: the stream URL of a path, reading image
// bytes and writing (or appending) raw bytes. The server's base address is asked for once per page.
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
 * Writes bytes to a path (replacing the file, or appending with `append`). A request that throws
 * is tried once more; an answer with a failure status fails at once.
 */
export async function writeBytesHttp(
  path: string,
  bytes: Uint8Array | ArrayBuffer | Blob,
  append = false,
): Promise<void> {
  let root: string;
  try {
    root = await mediaBase();
  } catch (e) {
    throw new Error(`[writeBytesHttp.mediaBase] ${describe(e)}`);
  }
  const url = `${root}/stream?path=${encodeURIComponent(path)}&append=${append ? 1 : 0}`;
  const init: RequestInit = { method: 'POST', headers: { 'Content-Type': 'text/plain' }, body: bytes as BodyInit };
  let res: Response;
  try {
    res = await fetch(url, init);
  } catch {
    try {
      res = await fetch(url, init);
    } catch (e) {
      throw new Error(`[writeBytesHttp.fetch] ${describe(e)}`);
    }
  }
  if (!res.ok) throw new Error(`[writeBytesHttp] ${t('apimsg.write.failed', { status: String(res.status) })}`);
}

/** Forgets the media base (tests). */
export function resetMediaBase(): void {
  base = null;
}
