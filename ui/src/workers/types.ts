// Records handed to the document workers and the messages they exchange with the page.
import type { AnnotationItem } from '../annotations/items';

/** One prepared picture: encoded JPEG or PNG bytes and their pixel size. */
export interface PictureImage {
  name: string;
  bytes: Uint8Array;
  width: number;
  height: number;
  /** "image/jpeg" marks a JPEG; any other value is written as PNG. */
  mime: string;
}

/** One physical file of a source video in the evidence list. */
export interface EvidenceFile {
  fileName: string;
  duration: string;
  size: string;
  hash: string;
  noHash: boolean;
}

export interface EvidenceEntry {
  name: string;
  files: EvidenceFile[];
}

/** The printed words of a picture document in its language. */
export interface PictureTexts {
  evidenceTitle: string;
  evidenceNote: string;
  /** The evidence table's headers: file name, duration, size, hash. */
  columns: [string, string, string, string];
  /** Page labels: "{n}" the page, "{t}" the total. */
  pageOf: string;
  pageOnly: string;
}

/** Layout of the picture-table DOCX. */
export interface PictureDocxOptions {
  cols: number;
  rows: number;
  marginPt: number;
  landscape?: boolean;
  fillPct?: number;
  verticalFirst?: boolean;
  showFileName?: boolean;
  headerText?: string;
  showPageNo?: boolean;
  showTotalPages?: boolean;
  pageStart?: number;
  evidenceList?: EvidenceEntry[];
  evidenceSource?: string;
  /** The printed words; Chinese when absent. */
  texts?: PictureTexts;
}

/** Layout of the PDF evidence document. */
export interface PicturePdfOptions {
  cols: number;
  rows: number;
  marginPt: number;
  fillPct?: number;
  landscape?: boolean;
  verticalFirst?: boolean;
  showFileName?: boolean;
  showPageNo?: boolean;
  /** Page numbers count every page from this number, the evidence list's too, as the DOCX's do (1 by default). */
  pageStart?: number;
  /** The page label shows the page count (default true). */
  showTotalPages?: boolean;
  title?: string;
  evidenceList?: EvidenceEntry[];
  evidenceSource?: string;
  /** The printed words; Chinese when absent. */
  texts?: PictureTexts;
}

export type DocxWorkerRequest = { images: PictureImage[]; opts: PictureDocxOptions } | { type: 'abort' };

export type DocxWorkerMessage =
  { type: 'chunk'; data: Uint8Array } | { type: 'done' } | { type: 'cancelled' } | { type: 'error'; error: string };

export interface PdfWorkerRequest {
  id: unknown;
  images: PictureImage[];
  opts: PicturePdfOptions;
}

export type PdfWorkerMessage = { id: unknown; bytes: Uint8Array } | { id: unknown; error: string };

export interface ReencodeRequest {
  id: unknown;
  bytes: Uint8Array;
  srcMime: string;
  /** "jpeg" gives JPEG; any other value PNG. */
  format: string;
  quality: number;
  /** Upper bound of the longer side; 0 or less: no bound. */
  maxWidth: number;
  /** The source's pixel size when known; 0 or less when unknown. */
  width: number;
  height: number;
  /** The shot's annotation items, burned into the picture; none: the picture alone. */
  annotations?: readonly AnnotationItem[] | null;
}

export type ReencodeResult =
  { id: unknown; bytes: Uint8Array; width: number; height: number; mime: string } | { id: unknown; error: string };

/** A failure in text form: for an error object its name, a colon, a blank and its message. */
export function errorText(e: unknown): string {
  if (e instanceof Error) return `${e.name}: ${e.message}`;
  return String(e);
}
