// The way back from the workspace's view of a project to the stored `Project` record: new file and
// video records, and a changed view stored again keeping what the stored record knows of each video.
import type { Project, Video, VideoFile } from '../api/records';
import { effectivePath, lastComponent } from './casePaths';
import { sortedFiles, type CaseContext, type FileMeta, type ProjectView, type VideoView } from './projectView';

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
