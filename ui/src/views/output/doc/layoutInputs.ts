// What the editor's layout is computed from, built from the project's records: the shots as the
// editor reads them, picture information, annotations, trust entries and the exhibit-source rows
// of videos and of image files. Pure functions of their inputs.
import type { PreviewSize, Shot, ShotAnnotationItems } from '../../../api/records';
import type {
  AnnotationItem,
  BookShot,
  DocModel,
  FocusTexts,
  ImageInfo,
  ImageSourceRow,
  LayoutContext,
  TrustEntry,
  VideoSourceRow,
} from '../../../book';
import { printsHashes } from '../../../book';
import type { ProjectView } from '../../../stores/caseStore';
import type { EditorShot } from './editorContract';

/** The size a picture is laid out at until its own size is known. */
export const FALLBACK_SIZE = { w: 1000, h: 750 };

export const baseName = (path: string): string => path.slice(path.lastIndexOf('/') + 1);
export const withoutExtension = (name: string): string => {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
};
const text = (v: unknown): string => (typeof v === 'string' ? v : '');

/** The shots of `shots_list` with the index of each shot's file within its video. */
export function editorShotsOf(rows: readonly Shot[], project: ProjectView): EditorShot[] {
  const seqOf = new Map<number, number>();
  for (const video of project.videos) video.files.forEach((path, i) => seqOf.set(video.fileIds[path], i));
  return rows.map((s) => ({
    id: s.id,
    fileId: s.fileId,
    seq: seqOf.get(s.fileId) ?? 0,
    name: s.name,
    timeSecs: typeof s.timeSecs === 'number' ? s.timeSecs : null,
    relPath: s.relPath,
    thumbRelPath: s.thumbRelPath || null,
    updatedMs: s.updatedMs,
    featured: Boolean(s.featured),
    focusPurpose: text(s.focusPurpose),
    focusNote: text(s.focusNote),
  }));
}

export const bookShotsOf = (shots: readonly EditorShot[]): BookShot[] =>
  shots.map((s) => ({
    id: s.id,
    fileId: s.fileId,
    seq: s.seq,
    timeSecs: s.timeSecs,
    name: s.name,
    featured: s.featured,
  }));

/** The shots of the book's grids and feature blocks. */
export function referencedShots(book: DocModel): Set<number> {
  const ids = new Set<number>();
  for (const section of book.sections)
    for (const block of section.blocks) {
      if (block.kind === 'grid') block.shotRefs.forEach((r) => ids.add(r.shotId));
      else if (block.kind === 'feature') block.refs.forEach((r) => ids.add(r.shotId));
    }
  return ids;
}

/** The picture a shot is shown with: its thumbnail when it has one, else its image. */
export const previewPathOf = (shot: EditorShot): string => shot.thumbRelPath || shot.relPath;

/**
 * Picture information of the referenced shots: the stored preview size, else the natural size
 * measured since, else the fallback size (the caller then measures the picture).
 */
export function imageInfoOf(
  ids: Iterable<number>,
  shotById: ReadonlyMap<number, EditorShot>,
  dims: ReadonlyMap<number, PreviewSize>,
  natural: ReadonlyMap<number, { w: number; h: number }>,
  urlOf: (shot: EditorShot) => string,
): { images: Record<number, ImageInfo>; unsized: EditorShot[] } {
  const images: Record<number, ImageInfo> = {};
  const unsized: EditorShot[] = [];
  for (const id of ids) {
    const shot = shotById.get(id);
    if (!shot) continue;
    const size = dims.get(id) ?? natural.get(id);
    if (!size || !(size.w > 0 && size.h > 0)) unsized.push(shot);
    const { w, h } = size && size.w > 0 && size.h > 0 ? size : FALLBACK_SIZE;
    images[id] = { w, h, src: urlOf(shot) };
  }
  return { images, unsized };
}

/** The stored annotations by shot: text or document, a list or a document's `items`; empty ones left out. */
export function annotationsOf(rows: readonly ShotAnnotationItems[]): Record<number, AnnotationItem[]> {
  const out: Record<number, AnnotationItem[]> = {};
  for (const row of rows) {
    let value = row.items;
    if (typeof value === 'string') {
      try {
        value = JSON.parse(value);
      } catch {
        continue;
      }
    }
    const list = Array.isArray(value)
      ? value
      : value && typeof value === 'object'
        ? (value as { items?: unknown }).items
        : null;
    if (Array.isArray(list) && list.length > 0) out[row.shotId] = list as AnnotationItem[];
  }
  return out;
}

/** A trust entry tied to its video and file name. */
export interface TrustRow extends TrustEntry {
  videoId: string;
  fileName: string;
}

/** `video_trust_list` rows ([file id, name, value]) tied to videos and file names. */
export function trustRowsOf(rows: ReadonlyArray<readonly [number, string, string]>, project: ProjectView): TrustRow[] {
  const byFile = new Map<number, { videoId: string; fileName: string }>();
  for (const video of project.videos)
    for (const [path, id] of Object.entries(video.fileIds))
      byFile.set(id, { videoId: video.id, fileName: baseName(path) });
  return rows.flatMap(([fileId, name, value]) => {
    const at = byFile.get(Number(fileId));
    return at ? [{ ...at, name, value }] : [];
  });
}

const trustFor = (trust: readonly TrustRow[], fileName: string): TrustEntry[] =>
  trust.filter((t) => t.fileName === fileName).map(({ name, value }) => ({ name, value }));

const filesOf = (video: ProjectView['videos'][number]) => (video.files.length > 0 ? video.files : [video.path]);

type ProjectVideo = ProjectView['videos'][number];

/** The videos of the exhibit-source video rows (all but image sets), with their files, in row order. */
const videoSources = (project: ProjectView): { video: ProjectVideo; files: string[] }[] =>
  project.videos
    .filter((v) => v.kind !== 'images')
    .map((video) => ({ video, files: filesOf(video).filter((p) => p !== '') }));

/** The files of the image sets, one per exhibit-source image row, in row order. */
const imageSources = (project: ProjectView): { video: ProjectVideo; path: string }[] =>
  project.videos
    .filter((v) => v.kind === 'images')
    .flatMap((video) =>
      filesOf(video)
        .filter((p) => p !== '')
        .map((path) => ({ video, path })),
    );

/** Exhibit-source rows of the project's videos (every video that is not an image set). */
export function videoRowsOf(project: ProjectView, trust: readonly TrustRow[]): VideoSourceRow[] {
  return videoSources(project).map(({ video, files }) => {
    return {
      name: video.name.trim() || baseName(files[0] ?? ''),
      files: files.map((path) => {
        const meta = video.filesMeta[path] ?? {};
        const name = baseName(path);
        return {
          name,
          sizeBytes: meta.sizeBytes ?? null,
          durationSec: meta.duration ?? null,
          hash: meta.hash || null,
          trust: trustFor(trust, name),
        };
      }),
    };
  });
}

/** Facts of an image file measured in the background. */
export interface ImageFacts {
  width?: number;
  height?: number;
  sizeBytes?: number;
  sha256?: string;
}

/** An image file of an image set, with its path, for the background completion. */
export interface ImageFile {
  path: string;
  row: ImageSourceRow;
}

/** Exhibit-source rows of every file of the project's image sets, completed with measured facts. */
export function imageFilesOf(
  project: ProjectView,
  trust: readonly TrustRow[],
  measured: ReadonlyMap<string, ImageFacts>,
): ImageFile[] {
  return imageSources(project).map(({ video, path }) => {
    const meta = video.filesMeta[path] ?? {};
    const got = measured.get(path) ?? {};
    const name = baseName(path);
    return {
      path,
      row: {
        name,
        width: meta.width ?? got.width ?? null,
        height: meta.height ?? got.height ?? null,
        sizeBytes: meta.sizeBytes ?? got.sizeBytes ?? null,
        sha256: meta.hash || got.sha256 || null,
        trust: trustFor(trust, name),
      },
    };
  });
}

/** Whether an image row still lacks its size, its dimensions or its hash. */
export const incomplete = (row: ImageSourceRow): boolean => !row.sizeBytes || !row.width || !row.height || !row.sha256;

/** The files whose stored SHA-256 the book prints (in its exhibit-source tables). */
export function printedHashPaths(book: DocModel, project: ProjectView): string[] {
  const prints = printsHashes(book);
  const stored = (video: ProjectVideo, path: string) => Boolean(video.filesMeta[path]?.hash);
  return [
    ...(prints.videos
      ? videoSources(project).flatMap(({ video, files }) => files.filter((p) => stored(video, p)))
      : []),
    ...(prints.images ? imageSources(project).flatMap(({ video, path }) => (stored(video, path) ? [path] : [])) : []),
  ];
}

/**
 * The exhibit-source rows with the hashes a re-check stored (by path), the rows being those of the
 * project as `videoRowsOf` and `imageFilesOf` make them; a row whose file no longer matches is kept.
 */
export function withStoredHashes(
  context: LayoutContext,
  project: ProjectView,
  stored: Readonly<Record<string, { hash: string }>>,
): LayoutContext {
  const fresh = (path: string | undefined, name: string) =>
    path !== undefined && baseName(path) === name ? stored[path]?.hash : undefined;
  const videos = videoSources(project);
  const images = imageSources(project);
  return {
    ...context,
    videos: context.videos.map((row, i) => ({
      ...row,
      files: row.files.map((f, j) => ({ ...f, hash: fresh(videos[i]?.files[j], f.name) ?? f.hash })),
    })),
    images2: context.images2.map((row, i) => ({ ...row, sha256: fresh(images[i]?.path, row.name) ?? row.sha256 })),
  };
}

/** Shot names without extension, and the focus texts of shots that have any. */
export function namesAndFocus(shots: readonly EditorShot[]): {
  names: Record<number, string>;
  focus: Record<number, FocusTexts>;
} {
  const names: Record<number, string> = {};
  const focus: Record<number, FocusTexts> = {};
  for (const s of shots) {
    names[s.id] = withoutExtension(s.name);
    if (s.focusPurpose.trim() || s.focusNote.trim()) focus[s.id] = { purpose: s.focusPurpose, note: s.focusNote };
  }
  return { names, focus };
}
