// The document pipeline of the page: pictures re-encoded in a pool of image workers, then a
// picture-table DOCX or a PDF evidence document built in a worker and written through a
// temporary file of the core.
export { buildPictureDocx, writePictureDocx, type DocumentRun } from './docxExport';
export { StreamedFile } from './streamedFile';
export { writePicturePdf, PDF_SLICE_BYTES } from './pdfExport';
export {
  passesUnchanged,
  reencodeAsRead,
  reencodePictures,
  type ReadRun,
  type ReencodeRun,
  type ReencodeSettings,
} from './reencodePool';
export type { PictureFile } from './fileJpegs';
export { isAbortError } from './workers';
export { poolSize } from './workerPool';
export type {
  EvidenceEntry,
  EvidenceFile,
  PictureDocxOptions,
  PictureImage,
  PicturePdfOptions,
} from '../workers/types';
