// The form of the images tool: the typed texts of its number fields, its switches and the
// compression, and the layout they give.
import type { PictureDocxOptions } from '../../../workers/types';
import { perPage, readInteger } from '../toolboxLogic';

export interface ImagesSettings {
  cols: string;
  rows: string;
  margin: string;
  headerText: string;
  landscape: boolean;
  verticalFirst: boolean;
  showPageNo: boolean;
  showFileName: boolean;
  showTotalPages: boolean;
  quality: number;
  resolution: number;
}

export const INITIAL_SETTINGS: ImagesSettings = {
  cols: '3',
  rows: '2',
  margin: '30',
  headerText: '',
  landscape: false,
  verticalFirst: false,
  showPageNo: true,
  showFileName: true,
  showTotalPages: true,
  quality: 80,
  resolution: 100,
};

export interface ImagesLayout {
  cols: number;
  rows: number;
  marginPt: number;
  perPage: number;
}

/** The numbers of the typed fields; a text without a number, or 0, gives the initial value. */
export function layoutOf(s: ImagesSettings): ImagesLayout {
  const cols = readInteger(s.cols, 3);
  const rows = readInteger(s.rows, 2);
  return { cols, rows, marginPt: readInteger(s.margin, 30), perPage: perPage(cols, rows) };
}

/** The options the document worker is given; the others take its defaults. */
export function docxOptionsOf(s: ImagesSettings): PictureDocxOptions {
  const { cols, rows, marginPt } = layoutOf(s);
  return {
    cols,
    rows,
    marginPt,
    headerText: s.headerText,
    showPageNo: s.showPageNo,
    showFileName: s.showFileName,
    showTotalPages: s.showTotalPages,
    pageStart: 1,
    verticalFirst: s.verticalFirst,
    landscape: s.landscape,
  };
}
