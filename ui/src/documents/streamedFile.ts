// A document written through a temporary file of the core: bytes are appended through the media
// server strictly one after the other, then the file is moved to its name with `docx_finish`, or
// removed with `docx_abort` once every write has settled (so that no late write re-creates it).
import { api } from '../api/commands';
import { ignoreFailure } from '../api/ignoreFailure';
import { writeBytesHttp } from '../api/media';
import { abortError } from './workers';

export class StreamedFile {
  private tail: Promise<void> = Promise.resolve();
  private failure: unknown = null;
  private closed = false;
  private written = 0;

  private constructor(readonly path: string) {}

  static async create(): Promise<StreamedFile> {
    return new StreamedFile(await api.docxTempPath());
  }

  /** Appends after every earlier append; the first failure fails this and every later append. */
  append(bytes: Uint8Array, onWritten?: (total: number) => void): Promise<void> {
    this.tail = this.tail.then(async () => {
      if (this.failure) throw this.failure;
      if (this.closed) return;
      try {
        await writeBytesHttp(this.path, bytes, true);
      } catch (e) {
        this.failure = e;
        throw e;
      }
      this.written += bytes.length;
      onWritten?.(this.written);
    });
    return this.tail;
  }

  /** Waits for every append; rejects with the first failed one. */
  async drained(): Promise<void> {
    await this.tail;
    if (this.failure) throw this.failure;
  }

  async finish(outPath: string): Promise<void> {
    await this.drained();
    await api.docxFinish(this.path, outPath);
    this.closed = true;
  }

  /** Removes the temporary file unless it was finished; failures are ignored. */
  async abort(): Promise<void> {
    if (this.closed) return;
    this.closed = true;
    await ignoreFailure(this.tail, 'the writes failed already; the file is removed next');
    await ignoreFailure(api.docxAbort(this.path), 'the temporary file may already be gone');
  }
}

/** The slices in which whole document bytes are appended. */
export const DOCUMENT_SLICE_BYTES = 4 * 1024 * 1024;

/**
 * Writes a whole document through a temporary file: appended in slices (a stop is checked
 * between them), then moved to `outPath`. A stop or any failure removes the temporary file.
 */
export async function writeDocumentBytes(
  bytes: Uint8Array,
  outPath: string,
  run: { signal?: AbortSignal; onWritten?: (total: number) => void } = {},
): Promise<void> {
  if (run.signal?.aborted) throw abortError();
  const file = await StreamedFile.create();
  try {
    for (let at = 0; at < bytes.length; at += DOCUMENT_SLICE_BYTES) {
      if (run.signal?.aborted) throw abortError();
      await file.append(bytes.subarray(at, at + DOCUMENT_SLICE_BYTES), run.onWritten);
    }
    // A stop during the last append still keeps the document out of its folder.
    if (run.signal?.aborted) throw abortError();
    await file.finish(outPath);
  } finally {
    await file.abort();
  }
}
