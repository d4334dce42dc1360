// Writes a PDF evidence document: a PDF worker builds the whole file, which is then appended to a
// temporary file of the core in 4 MiB slices (checking for a stop between slices) and moved to its
// name. A stop terminates the worker; any failure removes the temporary file.
import { t } from '../i18n/translate';
import type { PdfWorkerMessage, PicturePdfOptions, PictureImage } from '../workers/types';
import type { DocumentRun } from './docxExport';
import { DOCUMENT_SLICE_BYTES, writeDocumentBytes } from './streamedFile';
import { abortError, buffersOf, createPdfWorker } from './workers';

export const PDF_SLICE_BYTES = DOCUMENT_SLICE_BYTES;

function buildInWorker(images: PictureImage[], opts: PicturePdfOptions, run: DocumentRun): Promise<Uint8Array> {
  const worker = (run.createWorker ?? createPdfWorker)();
  let onAbort = () => {};
  return new Promise<Uint8Array>((resolve, reject) => {
    onAbort = () => reject(abortError());
    worker.onmessage = (event: MessageEvent<PdfWorkerMessage>) => {
      const m = event.data;
      if ('error' in m) reject(new Error(m.error));
      else resolve(m.bytes);
    };
    worker.onerror = () => reject(new Error(t('assemble.error.pdfPack')));
    run.signal?.addEventListener('abort', onAbort);
    worker.postMessage({ id: 1, images, opts }, buffersOf(images));
  }).finally(() => {
    run.signal?.removeEventListener('abort', onAbort);
    worker.terminate();
  });
}

/** Builds the document from the pictures (their buffers are handed over) and stores it at outPath. */
export async function writePicturePdf(
  images: PictureImage[],
  opts: PicturePdfOptions,
  outPath: string,
  run: DocumentRun = {},
): Promise<void> {
  if (run.signal?.aborted) throw abortError();
  const bytes = await buildInWorker(images, opts, run);
  await writeDocumentBytes(bytes, outPath, run);
}
