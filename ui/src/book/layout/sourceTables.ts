// The exhibit-source tables: which columns show (by the table settings), their relative widths
// and the cell texts of the video and image rows. The page layout and the DOCX draw them alike,
// with the same size texts (`sourceSizeText`).
import { formatDuration, HMS } from '../../format/time';
import type { DocTexts } from '../model/docTexts';
import { normalizeSummary } from '../model/normalize';
import type { DocModel, SourceBlock, SummaryOptions } from '../model/types';
import type { ImageSourceRow, TrustEntry, VideoSourceRow } from './types';

export interface SourceTable {
  headers: string[];
  /** Column widths as shares of the table width, summing to 1. */
  shares: number[];
  rows: string[][];
}

/** The table settings of a block: its own summary, else the book's. */
export function summaryOf(doc: DocModel, block: SourceBlock): SummaryOptions {
  return block.summary ? normalizeSummary(block.summary) : doc.options.summary;
}

/** Whether the book prints the SHA-256 column of its video tables and of its image tables anywhere. */
export function printsHashes(doc: DocModel): { videos: boolean; images: boolean } {
  const out = { videos: false, images: false };
  if (!doc.options.structure.source) return out;
  for (const section of doc.sections) {
    if (section.exportEnabled === false) continue;
    for (const block of section.blocks) {
      if (block.kind !== 'source') continue;
      const summary = summaryOf(doc, block);
      out.videos ||= block.showVideos && summary.showVideoSha;
      out.images ||= block.showImages && summary.showImageSha;
    }
  }
  return out;
}

const trustText = (trust: TrustEntry[] | undefined) => (trust ?? []).map((t) => t.value).join('；');

type Column = [header: string, share: number, shown: boolean];

function table(columns: Column[], rows: string[][]): SourceTable {
  const shown = columns.map((c) => c[2]);
  const kept = columns.filter((c) => c[2]);
  const sum = kept.reduce((n, c) => n + c[1], 0);
  return {
    headers: kept.map((c) => c[0]),
    shares: kept.map((c) => c[1] / sum),
    rows: rows.map((r) => r.filter((_, i) => shown[i])),
  };
}

export type SizeText = (bytes: number | null | undefined) => string;

export function videoTable(
  videos: readonly VideoSourceRow[],
  summary: SummaryOptions,
  texts: DocTexts,
  size: SizeText,
): SourceTable {
  const rows: string[][] = [];
  for (const video of videos) {
    if (video.files.length === 0) {
      rows.push([String(rows.length + 1), video.name, '', formatDuration(video.durationSec, HMS), '', '']);
      continue;
    }
    for (const file of video.files) {
      rows.push([
        String(rows.length + 1),
        file.name,
        size(file.sizeBytes),
        formatDuration(file.durationSec ?? video.durationSec, HMS),
        trustText(file.trust),
        file.hash ?? '',
      ]);
    }
  }
  return table(
    [
      ['#', 0.05, true],
      [texts.tblFile, 0.28, true],
      [texts.tblSize, 0.1, true],
      [texts.tblDuration, 0.1, summary.showDuration],
      [texts.tblTrust, 0.25, summary.showVideoTrust],
      [texts.tblHash, 0.22, summary.showVideoSha],
    ],
    rows,
  );
}

export function imageTable(
  images: readonly ImageSourceRow[],
  summary: SummaryOptions,
  texts: DocTexts,
  size: SizeText,
): SourceTable {
  const rows = images.map((image, i) => [
    String(i + 1),
    image.name,
    size(image.sizeBytes),
    image.width && image.height ? `${image.width}×${image.height}` : '',
    trustText(image.trust),
    image.sha256 ?? '',
  ]);
  return table(
    [
      ['#', 0.05, true],
      [texts.tblFile, 0.24, true],
      [texts.tblSize, 0.1, true],
      [texts.tblResolution, 0.11, summary.showDimension],
      [texts.tblTrust, 0.28, summary.showImageTrust],
      [texts.tblHash, 0.22, summary.showImageSha],
    ],
    rows,
  );
}

/** Half points, as table sizes are given. */
export const roundHalf = (v: number): number => Math.round(v * 2) / 2;

/** The font size of the source tables: the setting's, else the body size less 3.5; at least 5. */
export function tableFontSize(summary: SummaryOptions, bodySize: number): number {
  return Math.max(5, roundHalf(summary.fontSize ?? bodySize - 3.5));
}
