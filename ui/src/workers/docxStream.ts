// Packs DOCX parts into a ZIP stream (deflate level 6, every entry in streaming form with a data
// descriptor) and hands the stream out in chunks of at least 1 MiB. An abort is honoured at the
// next segment of the stream: what was gathered is dropped and the build ends as cancelled.
import { Zip, ZipDeflate, strToU8 } from 'fflate';
import type { DocxPart } from './pictureDocx';
import type { DocxWorkerMessage } from './types';

export const CHUNK_BYTES = 1_048_576;
/** Stored bytes are fed to the deflater in slices of this size, so segments stay small. */
const SLICE_BYTES = 256 * 1024;

export type Post = (message: DocxWorkerMessage, transfer?: Transferable[]) => void;

/** Gathers stream segments and posts them as chunks of at least CHUNK_BYTES. */
export class ChunkSink {
  private segments: Uint8Array[] = [];
  private size = 0;
  /** Set once the stream has been stopped (abort or failure); later segments are ignored. */
  stopped = false;

  constructor(
    private readonly post: Post,
    private readonly isAborted: () => boolean,
  ) {}

  /** Takes one segment; answers false when the stream must stop. */
  push(segment: Uint8Array): boolean {
    if (this.stopped) return false;
    if (this.isAborted()) {
      this.cancel();
      return false;
    }
    this.segments.push(segment);
    this.size += segment.length;
    if (this.size >= CHUNK_BYTES) this.flush();
    return true;
  }

  /** Posts what is left as the last chunk, then "done", or "cancelled" when an abort came meanwhile. */
  end(): void {
    if (this.stopped) return;
    if (this.size > 0) this.flush();
    this.stopped = true;
    this.post(this.isAborted() ? { type: 'cancelled' } : { type: 'done' });
  }

  cancel(): void {
    if (this.stopped) return;
    this.drop();
    this.stopped = true;
    this.post({ type: 'cancelled' });
  }

  fail(e: string): void {
    if (this.stopped) return;
    this.drop();
    this.stopped = true;
    this.post({ type: 'error', error: e });
  }

  private drop(): void {
    this.segments = [];
    this.size = 0;
  }

  private flush(): void {
    const data = new Uint8Array(this.size);
    let at = 0;
    for (const s of this.segments) {
      data.set(s, at);
      at += s.length;
    }
    this.drop();
    this.post({ type: 'chunk', data }, [data.buffer]);
  }
}

const CENTRAL_HEADER = 0x02014b50;
const STREAMED_FLAG = 8;

/**
 * Sets the data-descriptor flag (general-purpose bit 3) in every entry of a central directory, so
 * that it states what the local headers state: sizes and CRC follow the data. The ZIP writer sets
 * it in the local headers only.
 */
export function markStreamedEntries(directory: Uint8Array): void {
  const view = new DataView(directory.buffer, directory.byteOffset, directory.byteLength);
  for (let at = 0; at + 46 <= directory.length && view.getUint32(at, true) === CENTRAL_HEADER;) {
    view.setUint16(at + 8, view.getUint16(at + 8, true) | STREAMED_FLAG, true);
    at += 46 + view.getUint16(at + 28, true) + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
  }
}

/** Lets queued messages (an abort) run before the stream goes on. */
export const yieldToMessages = (): Promise<void> =>
  new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });

/**
 * Streams the parts as one ZIP archive into the sink. Between two slices of input the stream
 * yields, so that an abort message is seen; stored bytes are released once packed.
 */
export async function streamParts(
  parts: DocxPart[],
  sink: ChunkSink,
  pause: () => Promise<void> = yieldToMessages,
): Promise<void> {
  let failure: unknown = null;
  const zip = new Zip((err, data, final) => {
    if (err) failure ??= err;
    else {
      // The last segment is the central directory with the end record.
      if (final) markStreamedEntries(data);
      sink.push(data);
    }
  });
  const check = () => {
    if (failure) throw failure;
    return !sink.stopped;
  };
  for (let i = 0; i < parts.length; i += 1) {
    const part = parts[i]!;
    const bytes = typeof part.data === 'string' ? strToU8(part.data) : part.data;
    parts[i] = { name: part.name, data: '' };
    const entry = new ZipDeflate(part.name, { level: 6 });
    zip.add(entry);
    if (bytes.length === 0) entry.push(bytes, true);
    for (let at = 0; at < bytes.length; at += SLICE_BYTES) {
      entry.push(bytes.subarray(at, at + SLICE_BYTES), at + SLICE_BYTES >= bytes.length);
      if (!check()) return;
      await pause();
      if (!check()) return;
    }
  }
  zip.end();
  if (!check()) return;
  sink.end();
}
