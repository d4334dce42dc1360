// One generation of a rule export: the evidence list (source files hashed again, a mismatch put to
// the user), the pictures prepared in batches, then the DOCX streamed or the PDF built and written
// through a temporary file of the core into "{project}_{local time}.{ext}" in the output folder.
// A stop or a failure at any step leaves no temporary file behind (the writers remove it).
import type { CaseInfo, ShotMetaRow } from '../../../api/records';
import { writePictureDocx, writePicturePdf, type PictureImage } from '../../../documents';
import type { PictureTexts } from '../../../workers/types';
import { absoluteCasePath, currentProject, rawDir, type ProjectView } from '../../../stores/caseStore';
import { recheckHashes, type HashMismatch } from '../hashes/hashCheck';
import { evidenceEntries, evidenceSource, filesToHash } from './evidence';
import { exportPath } from './exportNames';
import { docxOptions, pdfOptions, reencodeSettings, type EvidenceParts } from './exportOptions';
import { annotationsByName, preparePictures } from './pictures';
import { compressGroup, currentSet, layoutGroup } from './ruleSettings';
import { orderShots } from './shotOrder';
import { largestSide, shotStatistics } from './shotStats';

export type ExportKind = 'docx' | 'pdf';
export type Phase = 'hash' | 'prepare' | 'pack';

export interface Progress {
  kind: ExportKind;
  phase: Phase;
  done: number;
  total: number;
  /** Bytes written to the temporary file. */
  written: number;
}

export interface GenerationContext {
  project: ProjectView;
  rows: readonly ShotMetaRow[];
  extras: readonly PictureImage[];
  caseInfo: CaseInfo | null;
  signal: AbortSignal;
  onProgress: (p: Omit<Progress, 'kind'>) => void;
  /** Answers true to go on with the fresh hashes stored. */
  askMismatch: (mismatches: HashMismatch[]) => Promise<boolean>;
  deviceMemoryGiB?: number;
  /** The printed words in the document language. */
  texts: PictureTexts;
}

/** The statistics the generation works with: the existing shots and the extra pictures. */
export function exportStatistics(rows: readonly ShotMetaRow[], extras: readonly PictureImage[], project: ProjectView) {
  const pictures = [
    ...rows.filter((r) => r.fileExists),
    ...extras.map((p) => ({ width: p.width, height: p.height, size: p.bytes.byteLength })),
  ];
  const layout = currentSet(layoutGroup(project.setting));
  return { stats: shotStatistics(pictures, layout), largest: largestSide(rows.filter((r) => r.fileExists)) };
}

/** The evidence list; null when the user cancelled on a hash mismatch. */
async function evidenceParts(ctx: GenerationContext, evidenceList: boolean): Promise<EvidenceParts | null> {
  const source = evidenceSource(ctx.caseInfo);
  if (!evidenceList) return { source };
  const paths = filesToHash(
    ctx.rows.map((r) => r.name),
    ctx.project.videos,
  );
  const stored = await recheckHashes(paths, ctx.project.videos, {
    signal: ctx.signal,
    onProgress: (done, total) => ctx.onProgress({ phase: 'hash', done, total, written: 0 }),
    ask: ctx.askMismatch,
  });
  return stored ? { list: evidenceEntries(currentProject().videos), source } : null;
}

/** Runs the generation; answers the written path, or null when cancelled on a hash mismatch. */
export async function generateRuleExport(kind: ExportKind, ctx: GenerationContext): Promise<string | null> {
  const group = layoutGroup(ctx.project.setting);
  const layout = currentSet(group);
  const evidence = await evidenceParts(ctx, layout.evidenceList);
  if (!evidence) return null;

  const ordered = orderShots(ctx.rows, ctx.project.videos, layout.sortMode);
  const { stats } = exportStatistics(ctx.rows, ctx.extras, ctx.project);
  // Every shot is drawn with its annotations: a mosaic or a mask must never leave the case unapplied.
  const annotations = await annotationsByName(ctx.project.id, ctx.rows);
  const settings = {
    ...reencodeSettings(compressGroup(ctx.project.setting), stats.suggestedEdge),
    annotationsOf: (name: string) => annotations.get(name),
  };
  const pictures = await preparePictures(ordered, ctx.extras, absoluteCasePath(rawDir(ctx.project)), settings, {
    signal: ctx.signal,
    deviceMemoryGiB: ctx.deviceMemoryGiB,
    onProgress: (done, total) => ctx.onProgress({ phase: 'prepare', done, total, written: 0 }),
  });

  const outPath = exportPath(ctx.project.outDir, ctx.project.name, kind);
  ctx.onProgress({ phase: 'pack', done: 0, total: 0, written: 0 });
  const run = {
    signal: ctx.signal,
    onWritten: (written: number) => ctx.onProgress({ phase: 'pack', done: 0, total: 0, written }),
  };
  if (kind === 'docx') await writePictureDocx(pictures, docxOptions(layout, evidence, ctx.texts), outPath, run);
  else await writePicturePdf(pictures, pdfOptions(layout, evidence, ctx.texts), outPath, run);
  return outPath;
}
