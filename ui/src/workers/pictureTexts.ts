// The printed words of a picture document (DOCX or PDF): the evidence list's title, note and
// column headers, and the page labels. The page chooses them by the document language and hands
// them to the builders, so that the two formats of one export read alike; documents built
// without them (the toolbox's) keep the Chinese words.
import type { PicturePdfOptions, PictureTexts } from './types';

export const CHINESE_PICTURE_TEXTS: PictureTexts = {
  evidenceTitle: '证据来源清单',
  evidenceNote: '本证据册对应视频文件的 SHA-256 哈希（用于核验视频原始性）',
  columns: ['文件名', '时长', '大小', 'SHA-256'],
  pageOf: '第 {n} 页 / 共 {t} 页',
  pageOnly: '第 {n} 页',
};

/**
 * The page labels of a picture PDF, one per page in order (the evidence list's pages first), or
 * null for every page when page numbers are off: the pages count from `pageStart` and the total
 * is the number of pages, as Word shows the PAGE and NUMPAGES fields of the DOCX.
 */
export function sheetLabels(
  opts: Pick<PicturePdfOptions, 'showPageNo' | 'showTotalPages' | 'pageStart' | 'texts'>,
  pages: number,
): (string | null)[] {
  const texts = opts.texts ?? CHINESE_PICTURE_TEXTS;
  const first = opts.pageStart ?? 1;
  const template = opts.showTotalPages === false ? texts.pageOnly : texts.pageOf;
  return Array.from({ length: pages }, (_, i) =>
    opts.showPageNo ? template.replaceAll('{n}', String(first + i)).replaceAll('{t}', String(pages)) : null,
  );
}
