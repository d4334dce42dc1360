// Page and cell measures of the picture-table DOCX. Page measures are in twips (twentieths of a
// point); pictures are measured in 96-dpi pixels (0.75 point each) and placed in EMU.
import { fitImage } from './pictureGrid';
import type { PictureDocxOptions } from './types';

export const A4_WIDTH_TWIPS = 11906;
export const A4_HEIGHT_TWIPS = 16838;
const TWIPS_PER_POINT = 20;
const POINTS_PER_PIXEL = 0.75;
const PICTURE_SHARE = 0.92;
const CAPTION_ALLOWANCE_PX = 18;
export const EMU_PER_PIXEL = 9525;

export interface DocxGeometry {
  /** Page size and margin in twips. */
  pageWidth: number;
  pageHeight: number;
  margin: number;
  /** Cell size in pixels; fractional. */
  cellWidth: number;
  cellHeight: number;
  /** The box a picture is fitted into, in pixels. */
  maxWidth: number;
  maxHeight: number;
  /** Height of every picture row in twips (rule "atLeast"). */
  rowHeight: number;
}

export function docxGeometry(opts: PictureDocxOptions): DocxGeometry {
  const margin = Math.round(opts.marginPt * TWIPS_PER_POINT);
  const [pageWidth, pageHeight] = opts.landscape
    ? [A4_HEIGHT_TWIPS, A4_WIDTH_TWIPS]
    : [A4_WIDTH_TWIPS, A4_HEIGHT_TWIPS];
  const fill = opts.fillPct ?? 95;
  const cellWidth = (pageWidth - 2 * margin) / TWIPS_PER_POINT / opts.cols / POINTS_PER_PIXEL;
  const cellHeight = (((pageHeight - 2 * margin) / TWIPS_PER_POINT / opts.rows / POINTS_PER_PIXEL) * fill) / 100;
  const boxHeight = cellHeight * PICTURE_SHARE;
  return {
    pageWidth,
    pageHeight,
    margin,
    cellWidth,
    cellHeight,
    maxWidth: cellWidth * PICTURE_SHARE,
    // The caption allowance applies whenever file names are shown, named picture or not.
    maxHeight: opts.showFileName ? Math.max(1, boxHeight - CAPTION_ALLOWANCE_PX) : boxHeight,
    // The row keeps the whole picture share of the cell; the caption allowance is not taken off.
    rowHeight: Math.round(boxHeight * POINTS_PER_PIXEL * TWIPS_PER_POINT),
  };
}

/** The drawing extent of a picture in EMU: fitted into the box, rounded to whole pixels. */
export function pictureExtent(width: number, height: number, g: DocxGeometry): { cx: number; cy: number } {
  const { w, h } = fitImage(width, height, g.maxWidth, g.maxHeight);
  return { cx: Math.round(w) * EMU_PER_PIXEL, cy: Math.round(h) * EMU_PER_PIXEL };
}
