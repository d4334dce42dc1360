// One export of the book or of the cross-examination notes: a copy of the book with the featured
// shots gathered (not saved), the source hashes it prints checked again (a mismatch is put to the
// user before anything is drawn), the shots' pictures rendered for print, the layout, the document
// built and written through a temporary file of the core into the output folder. Progress is
// reported as a share with a text; a stop is honoured between steps, pictures and pages, and a
// stop or failure removes the temporary file, so no partial document reaches the folder.
import { readItems } from '../../../annotations/items';
import { api } from '../../../api/commands';
import { mediaBase } from '../../../api/media';
import {
  bookShotIds,
  crossExamFileName,
  exportCrossExamDocx,
  exportDocx,
  writePdf,
  paginate,
  prepareShotImages,
  syncFeatured,
  withOriginalImages,
  writeDocumentBytes,
  writeDocumentStream,
  type DocLayout,
  type DocModel,
  type ImageInfo,
  type LayoutContext,
  type RenderedImage,
  type ShotRef,
} from '../../../book';
import type { PrintOptions } from '../../../book';
import { abortError } from '../../../documents/workers';
import type { ProjectView } from '../../../stores/caseStore';
import { absoluteCasePath } from '../../../stores/casePaths';
import type { EditorShot } from '../doc/editorContract';
import { printedHashPaths, withStoredHashes } from '../doc/layoutInputs';
import { recheckHashes, type HashMismatch } from '../hashes/hashCheck';
import type { DocFormat } from './fileNames';

/** A step of the export: its share done (0..100), its text key and the key's values. */
export type ProgressStep = (percent: number, key: string, params?: Record<string, string | number>) => void;

/** The heavy builders, replaceable in tests. */
export interface Builders {
  images: typeof prepareShotImages;
  docx: typeof exportDocx;
  pdf: typeof writePdf;
  cross: typeof exportCrossExamDocx;
}

export const REAL_BUILDERS: Builders = {
  images: prepareShotImages,
  docx: exportDocx,
  pdf: writePdf,
  cross: exportCrossExamDocx,
};

export interface Written {
  name: string;
  path: string;
  size: number;
}

export interface BookExportInput {
  format: DocFormat;
  book: DocModel;
  shots: readonly EditorShot[];
  context: LayoutContext;
  /** The project whose exhibit-source rows the context holds. */
  project: ProjectView;
  /** Answers true to go on when source files no longer match their stored hashes. */
  askMismatch: (mismatches: HashMismatch[]) => Promise<boolean>;
  projectId: string;
  caseDir: string;
  folder: string;
  /** The file name (with extension), made when the bytes are ready. */
  fileName: () => string;
  print: PrintOptions;
  signal: AbortSignal;
  step: ProgressStep;
}

const checkStop = (signal: AbortSignal) => {
  if (signal.aborted) throw abortError();
};

/** The address of a case file through the media server, versioned by the shot's change time. */
export async function shotUrlMaker(caseDir: string): Promise<(relPath: string, version: number) => string> {
  const base = await mediaBase();
  return (relPath, version) =>
    `${base}/stream?path=${encodeURIComponent(absoluteCasePath(relPath, caseDir))}&v=${version}`;
}

/** The book with the featured shots gathered, as the export uses it. */
export function exportCopy(book: DocModel, shots: readonly EditorShot[]): DocModel {
  const byId = new Map(shots.map((s) => [s.id, s]));
  const refFor = (id: number): ShotRef => ({ shotId: id, fileId: byId.get(id)?.fileId ?? 0 });
  return syncFeatured(
    book,
    shots.filter((s) => s.featured).map((s) => s.id),
    refFor,
  );
}

/** The picture information of the layout, completed for referenced shots the editor had none for. */
async function imageInfo(
  input: BookExportInput,
  context: LayoutContext,
  ids: readonly number[],
  url: (rel: string, v: number) => string,
): Promise<Record<number, ImageInfo>> {
  const images: Record<number, ImageInfo> = { ...context.images };
  const lacking = ids.filter((id) => !images[id]);
  if (lacking.length === 0) return images;
  const dims = new Map((await api.shotsPreviewDims(input.projectId)).map((d) => [d.shotId, d]));
  const byId = new Map(input.shots.map((s) => [s.id, s]));
  for (const id of lacking) {
    const d = dims.get(id);
    const shot = byId.get(id);
    if (d && shot) images[id] = { w: d.w, h: d.h, src: url(shot.thumbRelPath || shot.relPath, shot.updatedMs) };
  }
  return images;
}

/**
 * The context with the source hashes the book prints checked again; null when the user cancelled
 * on a mismatch. Going on stores the fresh hashes, and the document prints them.
 */
async function checkedContext(input: BookExportInput, copy: DocModel): Promise<LayoutContext | null> {
  const paths = printedHashPaths(copy, input.project);
  const stored = await recheckHashes(paths, input.project.videos, {
    signal: input.signal,
    onProgress: (done, total) =>
      input.step(3 + (2 * done) / Math.max(1, total), 'assemble.progress.hash.count', { done, total }),
    ask: input.askMismatch,
  });
  if (!stored) return null;
  return Object.keys(stored).length > 0 ? withStoredHashes(input.context, input.project, stored) : input.context;
}

/** Builds the book's document and writes it; answers what was written, or null when cancelled on a hash mismatch. */
export async function exportBook(input: BookExportInput, builders: Builders = REAL_BUILDERS): Promise<Written | null> {
  const { signal, step } = input;
  step(3, 'export.progress.prepare');
  const copy = exportCopy(input.book, input.shots);
  const context = await checkedContext(input, copy);
  if (!context) return null;
  const ids = bookShotIds(copy);
  const url = await shotUrlMaker(input.caseDir);
  const images = await imageInfo(input, context, ids, url);
  checkStop(signal);
  const byId = new Map(input.shots.map((s) => [s.id, s]));
  const original = (id: number) => {
    const shot = byId.get(id);
    return shot ? url(shot.relPath, shot.updatedMs) : undefined;
  };

  // The PDF draws the original pictures page by page; only the DOCX embeds rendered ones.
  let rendered = new Map<number, RenderedImage>();
  if (input.format === 'docx') {
    const sources = ids.flatMap((id) => {
      const src = original(id);
      return src ? [{ id, url: src }] : [];
    });
    step(5, 'export.progress.images', { done: 0, total: ids.length });
    rendered = await builders.images(copy, sources, context.annotations, input.print, (done, total) => {
      checkStop(signal);
      step(5 + (55 * done) / Math.max(1, total), 'export.progress.images', { done, total });
    });
  }
  checkStop(signal);
  const layout: DocLayout = paginate(copy, { ...context, images });
  step(70, 'export.progress.build');
  if (input.format === 'pdf') {
    // The pages go to the file as they are drawn; the name is made once the last one is.
    let name = '';
    const size = await writeDocumentStream(
      () => `${input.folder}/${(name = input.fileName())}`,
      async (out) => {
        await builders.pdf(withOriginalImages(layout.pages, original), out, {
          onPage: (done, total) => {
            checkStop(signal);
            step(70 + (22 * done) / Math.max(1, total), 'export.progress.build');
          },
        });
        step(92, 'export.progress.write');
      },
      { signal },
    );
    return { name, path: `${input.folder}/${name}`, size };
  }
  const c = context;
  const bytes = await builders.docx(copy, {
    language: c.language,
    terms: c.terms,
    numberStyle: c.numberStyle,
    sizeUnit: c.sizeUnit,
    images: rendered,
    layout,
    captions: c.captions,
    names: c.names,
    notes: c.notes,
    focus: c.focus,
    videos: c.videos,
    images2: c.images2,
  });
  checkStop(signal);
  return write(bytes, input.folder, input.fileName(), signal, step);
}

async function write(
  bytes: Uint8Array,
  folder: string,
  name: string,
  signal: AbortSignal,
  step: ProgressStep,
): Promise<Written> {
  step(88, 'export.progress.write');
  const path = `${folder}/${name}`;
  await writeDocumentBytes(bytes, path, { signal });
  return { name, path, size: bytes.byteLength };
}

export interface CrossExportInput {
  book: DocModel | null;
  shots: readonly EditorShot[];
  projectId: string;
  caseDir: string;
  folder: string;
  projectName: string;
  caseBookTitle: string;
  signal: AbortSignal;
  step: ProgressStep;
}

/** The cross-examination notes of the project (kind "note", purpose "cross"). */
export async function crossNotes(projectId: string) {
  return (await api.shotNotesAll(projectId)).filter((n) => n.kind === 'note' && n.purpose === 'cross');
}

export async function exportCross(input: CrossExportInput, builders: Builders = REAL_BUILDERS): Promise<Written> {
  const { signal, step } = input;
  step(5, 'gen.cross.collect');
  const notes = await crossNotes(input.projectId);
  const url = await shotUrlMaker(input.caseDir);
  const byId = new Map(input.shots.map((s) => [s.id, s]));
  checkStop(signal);
  step(70, 'export.progress.build');
  const bytes = await builders.cross(input.book, notes, {
    shot: (id) => {
      const s = byId.get(id);
      return s ? { name: s.name, url: url(s.relPath, s.updatedMs) } : undefined;
    },
    annotations: async (id) => readItems((await api.shotAnnotationGet(id))?.items),
  });
  checkStop(signal);
  return write(bytes, input.folder, crossExamFileName(input.projectName, input.caseBookTitle), signal, step);
}
