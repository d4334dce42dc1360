// Writes a picture-table DOCX: a DOCX stream worker builds it and hands out chunks, which reach a
// temporary file of the core in arrival order through the one document stream; the file is moved
// to its name when the worker is done and every write has landed. A stop, a worker error, a failed
// write or a failed move removes the temporary file.
import { t } from '../i18n/translate';
import type { DocxWorkerMessage, PictureDocxOptions, PictureImage } from '../workers/types';
import { streamDocument, type StreamRun, type StreamedFile } from './streamedFile';
import { abortError, buffersOf, createDocxStreamWorker } from './workers';

export interface DocumentRun extends StreamRun {
  createWorker?: () => Worker;
  /** The failure of a worker that stops without a message (default `assemble.error.docxPack`). */
  packFailure?: string;
}

/**
 * Hands the worker's chunks to `write` in arrival order; answers when the worker is done. A stop
 * posts the abort message and ends at once, as cancelled.
 */
function chunksFromWorker(worker: Worker, write: (bytes: Uint8Array) => void, run: DocumentRun): Promise<void> {
  const signal = run.signal;
  return new Promise((resolve, reject) => {
    let settled = false;
    const settle = (error?: unknown) => {
      if (settled) return;
      settled = true;
      signal?.removeEventListener('abort', onAbort);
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
      if (settled) return;
      if (m.type === 'chunk') {
        try {
          write(m.data);
        } catch (e) {
          settle(e);
        }
      } else if (m.type === 'done') settle();
      else if (m.type === 'cancelled') settle(abortError());
      else settle(new Error(m.error));
    };
    worker.onerror = () => settle(new Error(run.packFailure ?? t('assemble.error.docxPack')));
    signal?.addEventListener('abort', onAbort);
    if (signal?.aborted) onAbort();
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
  // The worker's chunks (1 MiB and more) are appended as they come.
  const stream = { ...run, piecesAsTheyCome: true };
  const { file } = await streamDocument(async (write, writeFailure) => {
    const worker = (run.createWorker ?? createDocxStreamWorker)();
    try {
      const chunks = chunksFromWorker(worker, write, run);
      worker.postMessage({ images, opts }, buffersOf(images));
      await Promise.race([chunks, writeFailure]);
    } finally {
      worker.terminate();
    }
  }, stream);
  return file;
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
