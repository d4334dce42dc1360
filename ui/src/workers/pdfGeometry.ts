// Measures of the PDF evidence document, in PDF points with the origin at the bottom-left corner:
// page sizes, the picture grid under the optional title strip, the placement of a picture (with or
// without its caption), caption line breaking and the pagination of the evidence table.
import { breakLine } from '../format/lineBreaks';
import { fitImage, pageCount } from './pictureGrid';
import type { PicturePdfOptions } from './types';

export const A4_WIDTH_PT = 595.28;
export const A4_HEIGHT_PT = 841.89;
export const TITLE_STRIP_HEIGHT = 20;
const TITLE_TOP = 28;
const TITLE_GAP = 16;
const MIN_TITLE_MARGIN = 30;
const CELL_PAD = 6;
const CAPTION_GAP = 3;

export interface PdfGrid {
  pageWidth: number;
  pageHeight: number;
  margin: number;
  showTitle: boolean;
  /** Distance of the grid from the top of the page. */
  top: number;
  cellWidth: number;
  /** Row pitch. */
  cellHeight: number;
  pages: number;
}

export function pdfGrid(opts: PicturePdfOptions, pictures: number): PdfGrid {
  const [pageWidth, pageHeight] = opts.landscape ? [A4_HEIGHT_PT, A4_WIDTH_PT] : [A4_WIDTH_PT, A4_HEIGHT_PT];
  const margin = opts.marginPt;
  // The strip needs room above the grid; the metadata title is set whatever the margin.
  const showTitle = !!opts.title && margin >= MIN_TITLE_MARGIN;
  const top = showTitle ? TITLE_TOP + TITLE_STRIP_HEIGHT + TITLE_GAP : margin;
  return {
    pageWidth,
    pageHeight,
    margin,
    showTitle,
    top,
    cellWidth: (pageWidth - 2 * margin) / opts.cols,
    cellHeight: (((pageHeight - top - margin) / opts.rows) * (opts.fillPct ?? 95)) / 100,
    pages: pageCount(pictures, opts.cols * opts.rows),
  };
}

/** The title strip's lower-left corner for a strip of the given width. */
export const titleStripAt = (g: PdfGrid, stripWidth: number) => ({
  x: (g.pageWidth - stripWidth) / 2,
  y: g.pageHeight - TITLE_TOP - TITLE_STRIP_HEIGHT,
});

export interface Placement {
  /** The picture: lower-left corner and size. */
  x: number;
  y: number;
  w: number;
  h: number;
  /** The caption's lower-left corner, when there is one. */
  captionX?: number;
  captionY?: number;
}

/**
 * Places a picture in the cell of row r, column c. Without a caption it is fitted into 90 % of the
 * cell and centred; with a caption of captionWidth x captionHeight, picture, gap and caption form
 * one block centred between 6 pt paddings.
 */
export function placePicture(
  g: PdfGrid,
  r: number,
  c: number,
  width: number,
  height: number,
  caption?: { width: number; height: number },
): Placement {
  const x0 = g.margin + c * g.cellWidth;
  const y0 = g.pageHeight - g.top - r * g.cellHeight;
  const cw = g.cellWidth;
  const ch = g.cellHeight;
  if (!caption) {
    const { w, h } = fitImage(width, height, cw * 0.9, ch * 0.9);
    return { x: x0 + (cw - w) / 2, y: y0 - h - (ch - h) / 2, w, h };
  }
  const hc = caption.height;
  const { w, h } = fitImage(width, height, cw * 0.9, ch - 2 * CELL_PAD - CAPTION_GAP - hc);
  const t = y0 - CELL_PAD - (ch - 2 * CELL_PAD - (h + CAPTION_GAP + hc)) / 2;
  return {
    x: x0 + (cw - w) / 2,
    y: t - h,
    w,
    h,
    captionX: x0 + (cw - caption.width) / 2,
    captionY: t - h - CAPTION_GAP - hc,
  };
}

export type Measure = (text: string) => number;

/**
 * Breaks a text at word boundaries as the book's layout does (`breakLine`): a line ends where it
 * plus the next word would be wider than the width; a word wider than a line is broken between
 * its characters (a line always takes at least one character). Empty lines are not answered.
 */
export function breakLines(measure: Measure, text: string, width: number): string[] {
  const lines: string[] = [];
  if (text) breakLine(text, width, (from, to) => measure(text.slice(from, to)), lines);
  return lines.filter((line) => line !== '');
}

/** The lines of a table cell: as broken, or a single empty line for an empty text. */
export function wrapToWidth(measure: Measure, text: string, width: number): string[] {
  const lines = breakLines(measure, text, width);
  return lines.length ? lines : [''];
}

export const ELLIPSIS = '…';

/** Caption lines: at most maxLines; a cut text ends its last line in "…" within the width. */
export function captionLines(measure: Measure, text: string, width: number, maxLines: number): string[] {
  const lines = breakLines(measure, text, width);
  if (lines.length <= maxLines) return lines;
  const kept = lines.slice(0, maxLines);
  let last = Array.from(kept[maxLines - 1] ?? '');
  while (last.length && measure(last.join('') + ELLIPSIS) > width) last = last.slice(0, -1);
  kept[maxLines - 1] = last.join('') + ELLIPSIS;
  return kept;
}

export const EVIDENCE_SHARES = [0.25, 0.1, 0.12, 0.53];
export const EVIDENCE_LINE = 9;
export const EVIDENCE_HEADER_HEIGHT = 16;

export interface EvidenceCell {
  /** Lines joined by line breaks. */
  text: string;
  mono: boolean;
  color: string;
}

export interface EvidenceRow {
  header: boolean;
  height: number;
  cells: EvidenceCell[];
}

/**
 * Splits the body rows into pages: the first page holds less (heading, source and note above the
 * table), a row that does not fit starts a new page, and a row taller than a whole page of rows
 * gets a page of its own. Every page repeats the header row; the answer lists body rows only.
 */
export function paginateRows<T extends { height: number }>(rows: T[], usable: number, hasSource: boolean): T[][] {
  const firstCapacity = usable - (hasSource ? 58 : 40);
  const laterCapacity = usable - 10;
  const pages: T[][] = [];
  let current: T[] = [];
  let used = EVIDENCE_HEADER_HEIGHT;
  for (const row of rows) {
    const capacity = pages.length === 0 ? firstCapacity : laterCapacity;
    if (used + row.height > capacity) {
      if (current.length) {
        pages.push(current);
        current = [];
        used = EVIDENCE_HEADER_HEIGHT;
      }
      if (row.height > usable - 10 - EVIDENCE_HEADER_HEIGHT) {
        pages.push([row]);
        continue;
      }
    }
    current.push(row);
    used += row.height;
  }
  if (current.length) pages.push(current);
  return pages;
}
