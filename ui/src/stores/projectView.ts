// The view of a project that the workspace reads (`ProjectView`), built from the stored `Project`
// record, and the way back: storing a changed view as a record again.
import type { Project, Video, VideoFile } from '../api/records';
import { isPlainObject } from '../platform/localStore';
import { effectivePath, lastComponent } from './casePaths';

export interface FileMeta {
  creationTime?: string;
  modifiedMs?: number | null;
  sizeBytes?: number | null;
  duration?: number | null;
  bitrate?: number | null;
  width?: number | null;
  height?: number | null;
  codec?: string;
  embeddedLocation?: string;
  hash?: string;
  hashMs?: number | null;
  originFilepath?: string;
  inCaseFileName?: string;
  transcodedPath?: string;
  transcodedMs?: number | null;
  actualProcessing?: string;
  fileCreatedMs?: number | null;
  audioChannels?: number | null;
  container?: string;
  suggestedProcessing?: string;
}

export interface VideoView {
  id: string;
  kind: 'video' | 'images';
  path: string;
  name: string;
  files: string[];
  filesMeta: Record<string, FileMeta>;
  fileIds: Record<string, number>;
  position: number;
  addedMs: number;
  createdMs?: number;
  done: boolean;
}

export interface ProjectView {
  id: string;
  name: string;
  videos: VideoView[];
  currentVideoPath: string;
  videoSort: { by: string; dir: number; [k: string]: unknown };
  workDir: string;
  screenshotDir: string;
  outDir: string;
  scaleCounter: unknown;
  setting: Record<string, unknown>;
  annotate: Record<string, unknown>;
  dedup: Record<string, unknown>;
}

export interface CaseContext {
  caseId: string;
  copyVideos: boolean;
  caseDir: string;
  now: number;
}

const LAYOUT_DEFAULTS = {
  cols: 3,
  rows: 2,
  marginPt: 30,
  fillPct: 95,
  headerText: '',
  showPageNo: true,
  showFileName: true,
  showTotalPages: true,
  pageStart: 1,
  verticalFirst: false,
  evidenceList: true,
  sortMode: 'pointAsc',
  landscape: false,
};
const COMPRESS_DEFAULTS = { format: 'webp', quality: 80, maxWidth: 0, resPct: 100 };

const obj = (v: unknown): Record<string, unknown> => (isPlainObject(v) ? v : {});

function normalizeGroup(stored: unknown, defaults: Record<string, unknown>) {
  const s = obj(stored);
  const def = { ...defaults, ...obj(s.default) };
  return {
    mode: s.mode === 'advanced' ? 'advanced' : 'simple',
    simple: { ...def, ...obj(s.simple) },
    advanced: { ...def, ...obj(s.advanced) },
    default: def,
  };
}

export function normalizeSetting(stored: unknown): Record<string, unknown> {
  const s = obj(stored);
  return {
    ...s,
    layout: normalizeGroup(s.layout, LAYOUT_DEFAULTS),
    compress: normalizeGroup(s.compress, COMPRESS_DEFAULTS),
  };
}

const META_FIELDS = [
  'creationTime',
  'modifiedMs',
  'sizeBytes',
  'duration',
  'bitrate',
  'width',
  'height',
  'codec',
  'embeddedLocation',
  'hash',
  'hashMs',
] as const;
const OPTIONAL_META = [
  'originFilepath',
  'inCaseFileName',
  'transcodedPath',
  'transcodedMs',
  'actualProcessing',
] as const;

export function fileMetaOf(file: VideoFile): FileMeta {
  const meta: Record<string, unknown> = {};
  for (const k of META_FIELDS) if (file[k] !== undefined) meta[k] = file[k];
  for (const k of OPTIONAL_META) if (file[k] !== undefined && file[k] !== null && file[k] !== '') meta[k] = file[k];
  return meta as FileMeta;
}

function sortedFiles(video: Video): VideoFile[] {
  return [...(video.files ?? [])].sort((a, b) => a.seqIndex - b.seqIndex);
}

export function videoViewOf(video: Video, index: number, ctx: CaseContext): VideoView {
  const files = sortedFiles(video);
  const paths = files.map((f) => effectivePath(f, ctx.copyVideos, ctx.caseDir));
  const view: VideoView = {
    id: video.id,
    kind: video.kind === 'images' ? 'images' : 'video',
    path: paths[0] ?? '',
    name: video.name ?? '',
    files: paths,
    filesMeta: Object.fromEntries(files.map((f, i) => [paths[i], fileMetaOf(f)])),
    fileIds: Object.fromEntries(files.map((f, i) => [paths[i], f.id])),
    position: video.position,
    addedMs: video.addedMs ?? index,
    done: video.done === true,
  };
  const created = files[0]?.fileCreatedMs;
  if (typeof created === 'number') view.createdMs = created;
  return view;
}

export function projectViewOf(project: Project, ctx: CaseContext): ProjectView {
  const videos = [...(project.videos ?? [])]
    .sort((a, b) => a.sortSeq - b.sortSeq)
    .map((v, i) => videoViewOf(v, i, ctx));
  const current = videos.find((v) => v.id && v.id === project.currentVideoId);
  return {
    id: project.id,
    name: project.name ?? '',
    videos,
    currentVideoPath: current?.path ?? '',
    videoSort: { by: 'manual', dir: 1, ...obj(project.videoSort) },
    workDir: project.workDir ?? '',
    screenshotDir: project.screenshotDir ?? '',
    outDir: project.outDir ?? '',
    scaleCounter: project.scaleCounter ?? null,
    setting: normalizeSetting(project.setting),
    annotate: { tool: 'text', color: '#e53935', fontSize: 28, ...obj(project.annotate) },
    dedup: Object.assign({ realtime: false }, obj(project.dedup), { global: true, precision: 92 }),
  };
}

export function emptyProjectView(): ProjectView {
  return projectViewOf(
    { id: '', caseId: '', name: '', currentVideoId: '', workDir: '', screenshotDir: '', outDir: '', videos: [] },
    {
      caseId: '',
      copyVideos: false,
      caseDir: '',
      now: 0,
    },
  );
}

const FILE_META_TO_RECORD = [
  'sizeBytes',
  'creationTime',
  'modifiedMs',
  'duration',
  'bitrate',
  'width',
  'height',
  'codec',
  'embeddedLocation',
  'hash',
  'hashMs',
  'transcodedPath',
  'transcodedMs',
  'actualProcessing',
] as const;
// Text fields that a meta entry only sets when it is not empty.
const NON_EMPTY_ONLY: readonly string[] = ['creationTime', 'codec', 'embeddedLocation'];

function overlayMeta(file: VideoFile, meta: FileMeta | undefined): VideoFile {
  if (!meta) return file;
  const out = { ...file };
  for (const k of FILE_META_TO_RECORD) {
    const v = meta[k];
    if (v === undefined || v === null) continue;
    if (NON_EMPTY_ONLY.includes(k) && v === '') continue;
    out[k] = v;
  }
  return out;
}

/** A new file record at a sequence index, from its path and meta. */
export function newFileRecord(
  videoId: string,
  seqIndex: number,
  path: string,
  meta: FileMeta | undefined,
  createdMs: number | null,
  now: number,
): VideoFile {
  const m = meta ?? {};
  return {
    id: 0,
    videoId,
    seqIndex,
    fileName: lastComponent(path),
    sizeBytes: m.sizeBytes ?? null,
    hash: m.hash ?? '',
    hashMs: m.hashMs ?? null,
    creationTime: m.creationTime ?? '',
    modifiedMs: m.modifiedMs ?? null,
    fileCreatedMs: createdMs,
    location: '',
    embeddedLocation: m.embeddedLocation ?? '',
    duration: m.duration ?? null,
    bitrate: m.bitrate ?? null,
    width: m.width ?? null,
    height: m.height ?? null,
    codec: m.codec ?? '',
    container: m.container ?? '',
    suggestedProcessing: m.suggestedProcessing ?? '',
    actualProcessing: m.actualProcessing ?? '',
    originFilepath: m.originFilepath || path,
    inCaseFileName: m.inCaseFileName ?? '',
    transcodedPath: m.transcodedPath ?? '',
    transcodedMs: m.transcodedMs ?? null,
    createdMs: now,
  };
}

/** A new video record built from a view video (step used for unmatched videos and `addVideo`). */
export function newVideoRecord(
  v: VideoView,
  projectId: string,
  sortSeq: number,
  id: string,
  now: number,
  createdMs: number | null,
): Video {
  const paths = v.files.length ? v.files : [v.path];
  return {
    id,
    projectId,
    kind: v.kind,
    sortSeq,
    name: v.name ?? '',
    meaning: '',
    aspectRatio: '',
    resolution: '',
    position: v.position ?? 0,
    done: v.done === true,
    addedMs: v.addedMs ?? now,
    files: paths.map((p, r) => newFileRecord(id, r, p, v.filesMeta[p], r === 0 ? createdMs : null, now)),
  };
}

function matchStored(v: VideoView, stored: Video[], ctx: CaseContext): Video | undefined {
  const byId = v.id ? stored.find((s) => s.id === v.id) : undefined;
  if (byId) return byId;
  return stored.find((s) => {
    const first = sortedFiles(s)[0];
    return first !== undefined && effectivePath(first, ctx.copyVideos, ctx.caseDir) === v.path;
  });
}

function matchedVideoRecord(v: VideoView, s: Video, i: number, ctx: CaseContext): Video {
  const files = sortedFiles(s).map((f, idx) => {
    const own = effectivePath(f, ctx.copyVideos, ctx.caseDir);
    const meta = v.filesMeta[v.files[idx]] ?? v.filesMeta[own];
    const withCreated = idx === 0 && v.createdMs !== undefined ? { ...f, fileCreatedMs: v.createdMs } : f;
    return overlayMeta(withCreated, meta);
  });
  return {
    ...s,
    sortSeq: i,
    position: v.position ?? s.position,
    done: v.done,
    addedMs: v.addedMs ?? s.addedMs,
    files,
  };
}

/** Stores a view back as a `Project` record, keeping what the stored record knows of each video. */
export function viewToRecord(
  view: ProjectView,
  stored: Project | undefined,
  ctx: CaseContext,
  newId: () => string,
): Project {
  const storedVideos = stored?.videos ?? [];
  const videos = view.videos.map((v, i) => {
    const s = matchStored(v, storedVideos, ctx);
    return s
      ? matchedVideoRecord(v, s, i, ctx)
      : newVideoRecord(v, view.id, i, v.id || newId(), ctx.now, v.createdMs ?? null);
  });
  const current = videos.find((rec) =>
    rec.files.some(
      (f) => view.currentVideoPath && effectivePath(f, ctx.copyVideos, ctx.caseDir) === view.currentVideoPath,
    ),
  );
  return {
    ...(stored ?? {}),
    id: view.id,
    caseId: ctx.caseId,
    name: view.name,
    currentVideoId: current?.id ?? '',
    workDir: view.workDir,
    screenshotDir: view.screenshotDir,
    outDir: view.outDir,
    // A new project has no counter yet; the record starts it at 1, as the case database does.
    scaleCounter: typeof view.scaleCounter === 'number' ? view.scaleCounter : 1,
    videoSort: view.videoSort,
    setting: view.setting,
    annotate: view.annotate,
    dedup: view.dedup,
    remark: stored?.remark ?? '',
    createdMs: stored?.createdMs ?? ctx.now,
    updatedMs: ctx.now,
    videos,
  };
}
