// The view of a project that the workspace reads (`ProjectView`), built from the stored `Project`
// record. The way back, storing a changed view as a record, is in projectRecord.ts.
import type { Project, Video, VideoFile } from '../api/records';
import { isPlainObject } from '../platform/localStore';
import { effectivePath } from './casePaths';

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

export function sortedFiles(video: Video): VideoFile[] {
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
