// Writes a picture-table DOCX: a DOCX stream worker builds it and hands out chunks, which are
// appended to a temporary file of the core in arrival order; the file is moved to its name when
// the worker is done and every write has landed. A stop, a worker error, a failed write or a failed
// move removes the temporary file.
import { errorMessage } from '../api/appError';
import { t } from '../i18n/translate';
import type { DocxWorkerMessage, PictureDocxOptions, PictureImage } from '../workers/types';
import { StreamedFile } from './streamedFile';
import { abortError, buffersOf, createDocxStreamWorker } from './workers';

export interface DocumentRun {
  signal?: AbortSignal;
  /** Bytes written to the temporary file so far. */
  onWritten?: (bytes: number) => void;
  createWorker?: () => Worker;
  /** The failure of a worker that stops without a message (default `assemble.error.docxPack`). */
  packFailure?: string;
  /** When set, a temporary file that cannot be had fails the run with this tag before its message. */
  tempFailureTag?: string;
}

function streamFromWorker(worker: Worker, file: StreamedFile, run: DocumentRun): Promise<void> {
  return new Promise((resolve, reject) => {
    let settled = false;
    const settle = (error?: unknown) => {
      if (settled) return;
      settled = true;
      run.signal?.removeEventListener('abort', onAbort);
      if (error === undefined) resolve();
      else reject(error);
    };
    // The worker stops at its next segment; the document ends now, as cancelled.
    const onAbort = () => {
      worker.postMessage({ type: 'abort' });
      settle(abortError());
    };
    worker.onmessage = (event: MessageEvent<DocxWorkerMessage>) => {
      const m = event.data;
      if (m.type === 'chunk') file.append(m.data, run.onWritten).catch(settle);
      else if (m.type === 'done') file.drained().then(() => settle(), settle);
      else if (m.type === 'cancelled') settle(abortError());
      else settle(new Error(m.error));
    };
    worker.onerror = () => settle(new Error(run.packFailure ?? t('assemble.error.docxPack')));
    run.signal?.addEventListener('abort', onAbort);
    if (run.signal?.aborted) onAbort();
  });
}

/**
 * Builds the document from the pictures (their buffers are handed over) into a temporary file of
 * the core and answers that file, complete and not yet moved: the caller finishes or aborts it. A
 * stop or any failure removes the file.
 */
export async function buildPictureDocx(
  images: PictureImage[],
  opts: PictureDocxOptions,
  run: DocumentRun = {},
): Promise<StreamedFile> {
  if (run.signal?.aborted) throw abortError();
  const file = await StreamedFile.create().catch((e: unknown) => {
    throw run.tempFailureTag === undefined ? e : new Error(run.tempFailureTag + errorMessage(e));
  });
  let worker: Worker | null = null;
  try {
    worker = (run.createWorker ?? createDocxStreamWorker)();
    const streamed = streamFromWorker(worker, file, run);
    worker.postMessage({ images, opts }, buffersOf(images));
    await streamed;
    return file;
  } catch (e) {
    await file.abort();
    throw e;
  } finally {
    worker?.terminate();
  }
}

/** Builds the document from the pictures (their buffers are handed over) and stores it at outPath. */
export async function writePictureDocx(
  images: PictureImage[],
  opts: PictureDocxOptions,
  outPath: string,
  run: DocumentRun = {},
): Promise<void> {
  const file = await buildPictureDocx(images, opts, run);
  try {
    await file.finish(outPath);
  } finally {
    await file.abort();
  }
}
