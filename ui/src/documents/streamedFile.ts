// A document written through a temporary file of the core: bytes are appended through the media
// server strictly one after the other, then the file is moved to its name with `docx_finish`, or
// removed with `docx_abort` once every write has settled (so that no late write re-creates it).
import { errorMessage } from '../api/appError';
import { api } from '../api/commands';
import { ignoreFailure } from '../api/ignoreFailure';
import { joinBytes } from '../api/imageBytes';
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

export interface StreamRun {
  signal?: AbortSignal;
  /** Bytes written to the temporary file so far. */
  onWritten?: (total: number) => void;
  /** When set, a temporary file that cannot be had fails the run with this tag before its message. */
  tempFailureTag?: string;
  /** Each piece is appended as it is handed over (pieces already large), not gathered into slices. */
  piecesAsTheyCome?: boolean;
}

/**
 * The one way a document reaches its temporary file: `make` hands its bytes, in order, to the
 * function it is given, and they are appended in slices of DOCUMENT_SLICE_BYTES (or piece by piece)
 * while the rest is made; the promise it is given rejects at the first failed append. A stop is checked at each piece and between slices. Answers the complete file, not yet
 * moved, and the document's size; the caller finishes or aborts it. A stop or any failure, of
 * making or of writing, removes the temporary file.
 */
export async function streamDocument(
  make: (write: (bytes: Uint8Array) => void, writeFailure: Promise<never>) => Promise<void>,
  run: StreamRun = {},
): Promise<{ file: StreamedFile; size: number }> {
  if (run.signal?.aborted) throw abortError();
  const file = await StreamedFile.create().catch((e: unknown) => {
    throw run.tempFailureTag === undefined ? e : new Error(run.tempFailureTag + errorMessage(e));
  });
  let held: Uint8Array[] = [];
  let heldBytes = 0;
  let size = 0;
  let failure: unknown = null;
  let failed: (e: unknown) => void = () => {};
  // Rejects at the first failed append, so that a maker waiting on something else can stop.
  const writeFailure = new Promise<never>((_, reject) => (failed = reject));
  writeFailure.catch(() => undefined);
  let sent: Promise<void> = Promise.resolve();
  const send = () => {
    if (heldBytes === 0) return;
    const slice = joinBytes(held);
    held = [];
    heldBytes = 0;
    sent = sent.then(() => {
      if (run.signal?.aborted) throw abortError();
      return file.append(slice, run.onWritten);
    });
    // The failure ends the making at its next piece and is thrown where the writes are awaited.
    sent.catch((e: unknown) => {
      failure ??= e;
      failed(e);
    });
  };
  const write = (bytes: Uint8Array) => {
    if (run.signal?.aborted) throw abortError();
    if (failure) throw failure;
    size += bytes.length;
    if (run.piecesAsTheyCome) {
      held.push(bytes);
      heldBytes += bytes.length;
      return send();
    }
    for (let at = 0; at < bytes.length;) {
      const piece = bytes.subarray(at, at + DOCUMENT_SLICE_BYTES - heldBytes);
      held.push(piece);
      heldBytes += piece.length;
      at += piece.length;
      if (heldBytes === DOCUMENT_SLICE_BYTES) send();
    }
  };
  try {
    await make(write, writeFailure);
    send();
    await sent;
    // A stop during the last append still keeps the document out of its folder.
    if (run.signal?.aborted) throw abortError();
    return { file, size };
  } catch (e) {
    await file.abort();
    throw e;
  }
}

/**
 * Writes a document made piece by piece (as `streamDocument` takes it) and moves it to `outPath`
 * (a function is asked once all is made). Answers the document's size. A stop or any failure
 * removes the temporary file.
 */
export async function writeDocumentStream(
  outPath: string | (() => string),
  make: (write: (bytes: Uint8Array) => void) => Promise<void>,
  run: StreamRun = {},
): Promise<number> {
  const { file, size } = await streamDocument(make, run);
  try {
    await file.finish(typeof outPath === 'string' ? outPath : outPath());
    return size;
  } finally {
    await file.abort();
  }
}

/**
 * Writes a whole document through a temporary file: appended in slices (a stop is checked
 * between them), then moved to `outPath`. A stop or any failure removes the temporary file.
 */
export async function writeDocumentBytes(
  bytes: Uint8Array,
  outPath: string,
  run: { signal?: AbortSignal; onWritten?: (total: number) => void } = {},
): Promise<void> {
  await writeDocumentStream(outPath, async (write) => write(bytes), run);
}
