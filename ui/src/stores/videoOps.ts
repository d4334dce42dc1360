// Changes to the videos of the current project: position, done flag, name, file facts, adding,
// copying into the case, removing and relocating a file. The local view changes at once; each
// durable change sends its narrow command (tracked, failures swallowed) unless said otherwise.
import { api } from '../api/commands';
import { ignoreFailure } from '../api/ignoreFailure';
import type { Video } from '../api/records';
import * as paths from './casePaths';
import { findStoredFile, withFileChanged, withoutFile, withVideoRecord } from './caseModel';
import {
  absoluteCasePath,
  broadcast,
  caseStore,
  currentProject,
  flushWrites,
  isCaseOpen,
  newId,
  openCaseDir,
  storeView,
  tracked,
  transcodeCacheDir,
  videoFileRef,
  videoOf,
} from './caseState';
import { setCurrentVideo } from './projectOps';
import { newVideoRecord } from './projectRecord';
import type { FileMeta, ProjectView, VideoView } from './projectView';
import { t } from '../i18n/translate';

function changeVideo(
  path: string,
  change: (v: VideoView) => void,
  notify: boolean,
): { view: ProjectView; video?: VideoView } {
  const view = currentProject();
  const video = videoOf(view, path);
  if (video) change(video);
  return { view: storeView(view, notify), video };
}

export function setVideoPosition(path: string, seconds: number): ProjectView {
  const { view, video } = changeVideo(path, (v) => (v.position = seconds), false);
  if (isCaseOpen() && video?.id) tracked(api.videoSetPosition(video.id, seconds));
  return view;
}

export function setVideoDone(path: string, done: boolean): ProjectView {
  const { view, video } = changeVideo(path, (v) => (v.done = done), true);
  if (isCaseOpen() && video?.id) tracked(api.videoSetDone(video.id, done));
  return view;
}

/** Renames a video; unlike the other changes it waits for the command and passes its failure on. */
export async function renameVideo(path: string, name: string): Promise<ProjectView> {
  const trimmed = name.trim();
  const { view, video } = changeVideo(path, (v) => (v.name = trimmed), false);
  if (isCaseOpen() && video?.id) await api.videoSetName(video.id, trimmed);
  return view;
}

const FILE_SET_FIELDS = [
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
  'originFilepath',
  'inCaseFileName',
  'fileCreatedMs',
  'transcodedPath',
  'transcodedMs',
  'actualProcessing',
] as const;

export async function updateFilesMeta(metaByPath: Record<string, FileMeta>): Promise<ProjectView> {
  const entries = Object.entries(metaByPath);
  if (entries.length === 0) return currentProject();
  const view = currentProject();
  for (const [path, meta] of entries) {
    const v = videoOf(view, path);
    if (v) v.filesMeta[path] = { ...(v.filesMeta[path] ?? { creationTime: '' }), ...meta };
  }
  storeView(view);
  await flushWrites();
  if (!isCaseOpen()) return view;
  for (const [path, meta] of entries) {
    const ref = videoFileRef(view, path);
    if (!ref) continue;
    const patch = Object.fromEntries(FILE_SET_FIELDS.filter((k) => meta[k] !== undefined).map((k) => [k, meta[k]]));
    if (Object.keys(patch).length > 0) tracked(api.videoFileSet(ref.videoId, ref.seqIndex, patch));
  }
  return view;
}

export function updateFileMeta(path: string, meta: FileMeta): Promise<ProjectView> {
  return updateFilesMeta({ [path]: meta });
}

export async function addVideo(
  name: string | undefined,
  filePaths: string[],
  filesMeta: Record<string, FileMeta>,
  kind: 'video' | 'images' = 'video',
): Promise<ProjectView> {
  const view = currentProject();
  if (filePaths.length === 0 || !isCaseOpen()) return view;
  const now = Date.now();
  const index = view.videos.findIndex((v) => v.path === filePaths[0] || v.files.includes(filePaths[0]));
  const reused = index >= 0 ? view.videos[index] : undefined;
  const id = reused?.id || newId();
  const video: VideoView = {
    id,
    kind,
    path: filePaths[0],
    name: name ?? '',
    files: filePaths,
    filesMeta,
    fileIds: {},
    position: reused?.position ?? 0,
    addedMs: reused?.addedMs ?? now,
    done: reused?.done ?? false,
  };
  const record = newVideoRecord(video, view.id, index >= 0 ? index : view.videos.length, id, now, null);
  record.files = record.files.map((f, i) => ({
    ...f,
    fileCreatedMs: filesMeta[filePaths[i]]?.fileCreatedMs ?? reused?.createdMs ?? null,
  }));
  const stored: Video = await api.videoAdd(view.id, record);
  [...(stored.files ?? [])]
    .sort((a, b) => a.seqIndex - b.seqIndex)
    .forEach((f, i) => filePaths[i] !== undefined && (video.fileIds[filePaths[i]] = f.id));
  video.name = stored.name ?? video.name;
  video.kind = stored.kind === 'images' ? 'images' : 'video';
  caseStore.update((m) => withVideoRecord(m, stored));
  const hadNone = view.videos.length === 0;
  if (index >= 0) view.videos[index] = video;
  else view.videos.push(video);
  const result = storeView(view);
  return hadNone ? setCurrentVideo(filePaths[0]) : result;
}

export async function copyVideosIntoCase(
  filePaths: string[],
  filesMeta: Record<string, FileMeta>,
): Promise<{ paths: string[]; filesMeta: Record<string, FileMeta> }> {
  const caseDir = openCaseDir();
  if (!caseStore.get().open?.caseInfo.copyVideosToCase || !caseDir) return { paths: filePaths, filesMeta };
  const outPaths: string[] = [];
  const outMeta: Record<string, FileMeta> = {};
  for (const src of filePaths) {
    const dst: string = await api.copyVideoIntoCase(src, caseDir);
    outPaths.push(dst);
    outMeta[dst] = {
      ...(filesMeta[src] ?? { creationTime: '' }),
      originFilepath: src,
      inCaseFileName: paths.lastComponent(dst),
    };
  }
  return { paths: outPaths, filesMeta: outMeta };
}

export function removeVideo(path: string): ProjectView {
  const view = currentProject();
  const video = videoOf(view, path);
  if (!video) return view;
  const transcoded = video.files.map((f) => video.filesMeta[f]?.transcodedPath).filter((p): p is string => !!p);
  void Promise.all(
    transcoded.map((p) =>
      ignoreFailure(
        api.removeFile(absoluteCasePath(p)),
        'a transcoded copy that cannot be removed is only left behind',
      ),
    ),
  );
  const cacheDir = transcodeCacheDir(view);
  if (cacheDir)
    for (const f of video.files)
      void ignoreFailure(api.removeTranscodeCaches(cacheDir, f), 'a cache that cannot be removed is only left behind');
  const heldCurrent = video.path === view.currentVideoPath || video.files.includes(view.currentVideoPath);
  view.videos = view.videos.filter((v) => v !== video);
  if (heldCurrent) view.currentVideoPath = view.videos[0]?.path ?? '';
  const result = storeView(view);
  if (isCaseOpen() && video.id) tracked(api.videoRemove(video.id));
  return result;
}

/** Forgets a file the core has already removed (with its video when no file is left) and announces it. */
export function forgetRemovedFile(path: string): void {
  const before = caseStore.get();
  caseStore.update((m) => withoutFile(m, path));
  if (caseStore.get() !== before) broadcast();
}

export async function relocateVideoFile(
  oldPath: string,
  newPath: string,
  hash: string,
  sizeBytes: number,
  createdMs: number | null,
  modifiedMs: number | null,
): Promise<{ project: ProjectView; renamedShots: number }> {
  if (!isCaseOpen()) return { project: currentProject(), renamedShots: 0 };
  await flushWrites();
  const found = findStoredFile(caseStore.get(), oldPath);
  if (!found) throw new Error(t('projmsg.relocate.old.missing', { path: oldPath }));
  const { video, file } = found;
  await api.videoFileRelocate(video.id, file.seqIndex, newPath, hash, sizeBytes, createdMs, modifiedMs);
  const newName = paths.lastComponent(newPath);
  const moved = { fileName: newName, originFilepath: newPath, inCaseFileName: '', hash, hashMs: Date.now() };
  caseStore.update((m) => withFileChanged(m, video.id, file.seqIndex, moved));
  let renamedShots = 0;
  const oldBase = paths.stemOf(file.fileName);
  const newBase = paths.stemOf(newName);
  if (oldBase !== newBase) renamedShots = Number(await api.videoRenameShots(video.id, oldBase, newBase)) || 0;
  broadcast();
  return { project: currentProject(), renamedShots };
}
