// What a rule export hands to the document builders: the layout options of the DOCX and of the PDF,
// and the re-encoding of its pictures (simple mode: the simple set's format and quality at the
// suggested longest edge; advanced mode: the set as the panel shows it).
import type { ReencodeSettings } from '../../../documents';
import type { EvidenceEntry, PictureDocxOptions, PicturePdfOptions, PictureTexts } from '../../../workers/types';
import type { CompressSet, LayoutSet, SettingGroup } from './ruleSettings';

export interface EvidenceParts {
  /** Absent when the list is off. */
  list?: EvidenceEntry[];
  source: string;
}

export function docxOptions(l: LayoutSet, ev: EvidenceParts, texts: PictureTexts): PictureDocxOptions {
  return {
    cols: l.cols,
    rows: l.rows,
    fillPct: l.fillPct,
    ...(l.headerText ? { headerText: l.headerText } : {}),
    showPageNo: l.showPageNo,
    marginPt: l.marginPt,
    showFileName: l.showFileName,
    showTotalPages: l.showTotalPages,
    pageStart: l.pageStart,
    verticalFirst: l.verticalFirst,
    landscape: l.landscape,
    ...(ev.list ? { evidenceList: ev.list } : {}),
    ...(ev.source ? { evidenceSource: ev.source } : {}),
    texts,
  };
}

/** The PDF's options: the DOCX's page numbering (first number, total) and words, so that a cited page is the same page in both. */
export function pdfOptions(l: LayoutSet, ev: EvidenceParts, texts: PictureTexts): PicturePdfOptions {
  return {
    cols: l.cols,
    rows: l.rows,
    fillPct: l.fillPct,
    marginPt: l.marginPt,
    showPageNo: l.showPageNo,
    showTotalPages: l.showTotalPages,
    pageStart: l.pageStart,
    showFileName: l.showFileName,
    verticalFirst: l.verticalFirst,
    landscape: l.landscape,
    ...(l.headerText ? { title: l.headerText } : {}),
    ...(ev.list ? { evidenceList: ev.list } : {}),
    ...(ev.source ? { evidenceSource: ev.source } : {}),
    texts,
  };
}

export function reencodeSettings(g: SettingGroup<CompressSet>, suggestedEdge: number): ReencodeSettings {
  if (g.mode === 'simple') return { format: g.simple.format, quality: g.simple.quality, maxWidth: suggestedEdge };
  const s = g.advanced;
  return { format: s.format, quality: s.quality, maxWidth: s.maxWidth };
}
