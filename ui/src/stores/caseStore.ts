// The case store: the one open case in memory (the snapshot `case_open` answered), its current
// project and its notes. Views read a `ProjectView` of the current project, change it through the
// operations here, and re-read it on `qorvex:project`. Each durable change sends its own narrow
// command at once (tracked, failures swallowed unless said otherwise); only the case profile is
// saved by a background save loop. `flushWrites` is the ordering point before opening, closing or
// relocating.
import { api } from '../api/commands';
import { ignoreFailure } from '../api/ignoreFailure';
import type { CaseInfo, CaseNote, CaseSnapshot, Project, Video, VideoFile } from '../api/records';
import { emitPageEvent, PAGE_EVENTS } from '../events/pageEvents';
import { t } from '../i18n/translate';
import { isPlainObject, readJson, writeJson } from '../platform/localStore';
import { onWindowClosing } from '../platform/windowClosing';
import { readSettings } from '../settings/settings';
import { demoBlocked, isPresenting } from '../shell/presentation';
import * as paths from './casePaths';
import { bindOpenCase, caseNamingDefaults } from './caseNaming';
import { trackWrite, settleTrackedWrites } from './pendingWrites';
import {
  emptyProjectView, newVideoRecord, projectViewOf, viewToRecord,
  type CaseContext, type FileMeta, type ProjectView, type VideoView,
} from './projectView';
import { createSaveLoop } from './saveLoop';
import { resetTagStore } from './tagStore';

export type { FileMeta, ProjectView, VideoView } from './projectView';

interface CaseState {
  caseInfo: CaseInfo;
  caseDir: string;
  projects: Project[];
  watermarks: unknown[];
  projectWatermarks: unknown[];
  watermarkTemplates: unknown[];
  notes: CaseNote[];
}

const CURRENT_KEY = 'qorvex.current';
const ACCESS_DENIED = /拒绝访问|access is denied|os error 5/i;
const ACCESS_HINT =
  '可能原因：Windows「受控文件夹访问」阻止了本程序写入 Documents 下的案件目录。\n' +
  '处理办法：安全中心 → 病毒和威胁防护 → 勒索软件防护 → 受控文件夹访问 → 允许应用通过，把「Vellicor」加入允许列表；或把案件仓库移到不受保护的目录（如 D:\\Vellicor-案件仓库）。';

let state: CaseState | null = null;
let currentId = '';

const saveLoop = createSaveLoop(async () => {
  if (state) await api.caseSaveInfo({ ...state.caseInfo, updatedMs: Date.now() });
}, '案件信息写库失败');

bindOpenCase(() => (state ? state.caseInfo : null));

const broadcast = () => emitPageEvent(PAGE_EVENTS.project);
const copy = <T>(v: T): T => structuredClone(v);

/** Milliseconds in base 36 followed by six random base-36 characters. */
export function newId(): string {
  let tail = '';
  for (let i = 0; i < 6; i += 1) tail += Math.floor(Math.random() * 36).toString(36);
  return Date.now().toString(36) + tail;
}

// --- remembered case and project -------------------------------------------------------------

export function readCurrent(): { caseDir: string; projectId: string } {
  const raw = readJson(CURRENT_KEY);
  const o = isPlainObject(raw) ? raw : {};
  return {
    caseDir: typeof o.caseDir === 'string' ? o.caseDir : '',
    projectId: typeof o.projectId === 'string' ? o.projectId : '',
  };
}

function writeCurrent(patch: Partial<{ caseDir: string; projectId: string }>): void {
  writeJson(CURRENT_KEY, { ...readCurrent(), ...patch });
}

// --- reading ---------------------------------------------------------------------------------

function context(): CaseContext {
  return {
    caseId: state?.caseInfo.id ?? '',
    copyVideos: state?.caseInfo.copyVideosToCase === true,
    caseDir: state?.caseDir ?? '',
    now: Date.now(),
  };
}

function storedProject(): Project | undefined {
  return state?.projects.find((p) => p.id === currentId);
}

export function currentProject(): ProjectView {
  const p = storedProject();
  return p ? projectViewOf(copy(p), context()) : emptyProjectView();
}

export function projectsSummary(): { projects: ProjectView[]; activeId: string } {
  const projects = (state?.projects ?? []).map((p) => projectViewOf(copy(p), context()));
  const activeId = projects.some((p) => p.id === currentId) ? currentId : (projects[0]?.id ?? '');
  return { projects, activeId };
}

export const currentCaseInfo = (): CaseInfo | null => (state ? copy(state.caseInfo) : null);
export const openCaseDir = (): string => state?.caseDir ?? '';
export const caseNotes = (): CaseNote[] => copy(state?.notes ?? []);
export const caseRelativePath = (path: string) => paths.caseRelativePath(path, openCaseDir());
export const absoluteCasePath = (path: string) => paths.absoluteCasePath(path, openCaseDir());
export const rawDir = (view: ProjectView) => paths.rawDirOf(view.screenshotDir);
export const thumbsDir = (view: ProjectView) => paths.thumbsDirOf(view.screenshotDir);
export const transcodeCacheDir = (view: ProjectView) => paths.transcodeCacheDirOf(view.workDir);
export const projectDirsFor = paths.projectDirsFor;

export function displayPath(path: string): string {
  const p = paths.toSlashes(path);
  const dir = openCaseDir();
  if (dir && p.startsWith(`${dir.replace(/\/+$/, '')}/`)) return paths.caseRelativePath(p, dir);
  const view = currentProject();
  const work = view.workDir.replace(/[\\/]+$/, '');
  if (work && p.startsWith(`${work}/`)) return `${view.name}/${p.slice(work.length + 1)}`;
  return path;
}

function videoOf(view: ProjectView, path: string): VideoView | undefined {
  return view.videos.find((v) => v.path === path || v.files.includes(path));
}

export function videoFileRef(view: ProjectView, path: string): { videoId: string; seqIndex: number } | null {
  const v = videoOf(view, path);
  if (!v || !v.id) return null;
  const seqIndex = v.files.indexOf(path);
  return { videoId: v.id, seqIndex: seqIndex >= 0 ? seqIndex : 0 };
}

// --- local changes ---------------------------------------------------------------------------

function storeView(view: ProjectView, notify = true): ProjectView {
  if (!state) return view;
  const stored = storedProject();
  const record = viewToRecord(view, stored, context(), newId);
  const i = state.projects.findIndex((p) => p.id === record.id);
  if (i >= 0) state.projects[i] = record;
  else state.projects.push(record);
  if (notify) broadcast();
  return copy(view);
}

function tracked(p: Promise<unknown>): void {
  void ignoreFailure(trackWrite(p), 'a background write of the project: the page keeps its own copy');
}

export function patchProjectLocal(patch: Partial<ProjectView>, options: { broadcast?: boolean } = {}): ProjectView {
  return storeView({ ...currentProject(), ...patch }, options.broadcast !== false);
}

const PATCHABLE = ['name', 'workDir', 'screenshotDir', 'outDir', 'videoSort', 'setting', 'annotate', 'dedup', 'scaleCounter'] as const;

export function patchProject(fields: Partial<ProjectView>): ProjectView {
  const view = patchProjectLocal(fields);
  const patch = Object.fromEntries(PATCHABLE.filter((k) => k in fields).map((k) => [k, fields[k]]));
  if (state && view.id && Object.keys(patch).length > 0) tracked(api.projectPatch(view.id, patch));
  return view;
}

export function reorderVideos(videos: VideoView[], sort?: ProjectView['videoSort']): ProjectView {
  const view = storeView({ ...currentProject(), videos, ...(sort ? { videoSort: sort } : {}) });
  if (!state) return view;
  const ids = videos.map((v) => v.id).filter(Boolean);
  if (ids.length > 0) tracked(api.videoReorder(view.id, ids));
  if (sort) tracked(api.projectPatch(view.id, { videoSort: sort }));
  return view;
}

export function setCurrentVideo(path: string): ProjectView {
  const view = storeView({ ...currentProject(), currentVideoPath: path });
  const v = videoOf(view, path);
  if (state && v?.id) tracked(api.projectPatch(view.id, { currentVideoId: v.id }));
  return view;
}

function changeVideo(path: string, change: (v: VideoView) => void, notify: boolean): { view: ProjectView; video?: VideoView } {
  const view = currentProject();
  const video = videoOf(view, path);
  if (video) change(video);
  return { view: storeView(view, notify), video };
}

export function setVideoPosition(path: string, seconds: number): ProjectView {
  const { view, video } = changeVideo(path, (v) => (v.position = seconds), false);
  if (state && video?.id) tracked(api.videoSetPosition(video.id, seconds));
  return view;
}

export function setVideoDone(path: string, done: boolean): ProjectView {
  const { view, video } = changeVideo(path, (v) => (v.done = done), true);
  if (state && video?.id) tracked(api.videoSetDone(video.id, done));
  return view;
}

export async function renameVideo(path: string, name: string): Promise<ProjectView> {
  const trimmed = name.trim();
  const { view, video } = changeVideo(path, (v) => (v.name = trimmed), false);
  if (state && video?.id) await api.videoSetName(video.id, trimmed);
  return view;
}

const FILE_SET_FIELDS = [
  'creationTime', 'modifiedMs', 'sizeBytes', 'duration', 'bitrate', 'width', 'height', 'codec', 'embeddedLocation', 'hash', 'hashMs',
  'originFilepath', 'inCaseFileName', 'fileCreatedMs', 'transcodedPath', 'transcodedMs', 'actualProcessing',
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
  if (!state) return view;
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
  if (filePaths.length === 0 || !state) return view;
  const now = Date.now();
  const index = view.videos.findIndex((v) => v.path === filePaths[0] || v.files.includes(filePaths[0]));
  const reused = index >= 0 ? view.videos[index] : undefined;
  const id = reused?.id || newId();
  const video: VideoView = {
    id, kind, path: filePaths[0], name: name ?? '', files: filePaths, filesMeta, fileIds: {},
    position: reused?.position ?? 0, addedMs: reused?.addedMs ?? now, done: reused?.done ?? false,
  };
  const record = newVideoRecord(video, view.id, index >= 0 ? index : view.videos.length, id, now, null);
  record.files = record.files.map((f, i) => ({ ...f, fileCreatedMs: filesMeta[filePaths[i]]?.fileCreatedMs ?? reused?.createdMs ?? null }));
  const stored: Video = await api.videoAdd(view.id, record);
  [...(stored.files ?? [])]
    .sort((a, b) => a.seqIndex - b.seqIndex)
    .forEach((f, i) => filePaths[i] !== undefined && (video.fileIds[filePaths[i]] = f.id));
  video.name = stored.name ?? video.name;
  video.kind = stored.kind === 'images' ? 'images' : 'video';
  const project = storedProject();
  if (project) project.videos = [...project.videos.filter((v) => v.id !== stored.id), stored];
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
  if (!state?.caseInfo.copyVideosToCase || !caseDir) return { paths: filePaths, filesMeta };
  const outPaths: string[] = [];
  const outMeta: Record<string, FileMeta> = {};
  for (const src of filePaths) {
    const dst: string = await api.copyVideoIntoCase(src, caseDir);
    outPaths.push(dst);
    outMeta[dst] = { ...(filesMeta[src] ?? { creationTime: '' }), originFilepath: src, inCaseFileName: paths.lastComponent(dst) };
  }
  return { paths: outPaths, filesMeta: outMeta };
}

export function removeVideo(path: string): ProjectView {
  const view = currentProject();
  const video = videoOf(view, path);
  if (!video) return view;
  const transcoded = video.files.map((f) => video.filesMeta[f]?.transcodedPath).filter((p): p is string => !!p);
  void Promise.all(transcoded.map((p) => ignoreFailure(api.removeFile(absoluteCasePath(p)), 'a transcoded copy that cannot be removed is only left behind')));
  const cacheDir = transcodeCacheDir(view);
  if (cacheDir) for (const f of video.files) void ignoreFailure(api.removeTranscodeCaches(cacheDir, f), 'a cache that cannot be removed is only left behind');
  const heldCurrent = video.path === view.currentVideoPath || video.files.includes(view.currentVideoPath);
  view.videos = view.videos.filter((v) => v !== video);
  if (heldCurrent) view.currentVideoPath = view.videos[0]?.path ?? '';
  const result = storeView(view);
  if (state && video.id) tracked(api.videoRemove(video.id));
  return result;
}

export async function relocateVideoFile(
  oldPath: string,
  newPath: string,
  hash: string,
  sizeBytes: number,
  createdMs: number | null,
  modifiedMs: number | null,
): Promise<{ project: ProjectView; renamedShots: number }> {
  if (!state) return { project: currentProject(), renamedShots: 0 };
  await flushWrites();
  const ctx = context();
  let found: { video: Video; file: VideoFile } | undefined;
  for (const video of storedProject()?.videos ?? []) {
    const file = video.files.find((f) => paths.effectivePath(f, ctx.copyVideos, ctx.caseDir) === oldPath);
    if (file) found = found ?? { video, file };
  }
  if (!found) throw new Error(t('projmsg.relocate.old.missing', { path: oldPath }));
  const { video, file } = found;
  await api.videoFileRelocate(video.id, file.seqIndex, newPath, hash, sizeBytes, createdMs, modifiedMs);
  const oldName = file.fileName;
  const newName = paths.lastComponent(newPath);
  Object.assign(file, { fileName: newName, originFilepath: newPath, inCaseFileName: '', hash, hashMs: Date.now() });
  let renamedShots = 0;
  const oldBase = paths.stemOf(oldName);
  const newBase = paths.stemOf(newName);
  if (oldBase !== newBase) renamedShots = Number(await api.videoRenameShots(video.id, oldBase, newBase)) || 0;
  broadcast();
  return { project: currentProject(), renamedShots };
}

// --- projects --------------------------------------------------------------------------------

export async function createProject(): Promise<ProjectView> {
  const defaults = await caseNamingDefaults();
  const name = defaults.videoNameTemplate.replace('{count}', String((state?.projects.length ?? 0) + 1));
  const view: ProjectView = { ...emptyProjectView(), id: newId(), name };
  if (!state) return view;
  if (state.caseDir) {
    view.workDir = `${state.caseDir.replace(/\/+$/, '')}/${name}`;
    Object.assign(view, projectDirsFor(view.workDir));
  }
  const stored = await api.caseSaveProject(viewToRecord(view, undefined, context(), newId));
  state.projects.push(stored);
  currentId = stored.id;
  writeCurrent({ projectId: currentId });
  saveLoop.markDirty();
  broadcast();
  return projectViewOf(copy(stored), context());
}

/** The current project, else the first one made current, else a new one; null with no case. */
export async function ensureProject(): Promise<ProjectView | null> {
  if (!state) return null;
  if (storedProject()) return currentProject();
  const first = state.projects[0];
  if (!first) return createProject();
  currentId = first.id;
  writeCurrent({ projectId: currentId });
  broadcast();
  return currentProject();
}

// --- case profile and notes ------------------------------------------------------------------

function requireCase(): CaseState {
  if (!state) throw new Error(t('projmsg.db.not.ready'));
  return state;
}

export function patchCaseInfo(patch: Partial<CaseInfo>): CaseInfo {
  const s = requireCase();
  s.caseInfo = { ...s.caseInfo, ...patch, updatedMs: Date.now() };
  saveLoop.markDirty();
  broadcast();
  return copy(s.caseInfo);
}

export function saveCaseNote(note: Partial<CaseNote>): CaseNote {
  const s = requireCase();
  const now = Date.now();
  let saved: CaseNote;
  if (note.id) {
    const i = s.notes.findIndex((n) => n.id === note.id);
    saved = { ...(i >= 0 ? s.notes[i] : {}), ...note, caseId: s.caseInfo.id, updatedMs: now } as CaseNote;
    if (i >= 0) s.notes[i] = saved;
    else s.notes.push(saved);
    void api.caseSaveNote(saved).catch((e: unknown) => console.error('备忘写库失败', e));
  } else {
    saved = { ...note, id: -(now % 1_000_000_000), caseId: s.caseInfo.id, createdMs: now, updatedMs: now } as CaseNote;
    s.notes.unshift(saved);
    void api
      .caseSaveNote({ ...saved, id: 0 })
      .then((reply: CaseNote) => {
        const pending = state?.notes.find((n) => n.id < 0 && n.createdMs === now);
        if (pending && typeof reply?.id === 'number') {
          pending.id = reply.id;
          broadcast();
        }
      })
      .catch((e: unknown) => console.error('备忘写库失败', e));
  }
  broadcast();
  return copy(saved);
}

export function deleteCaseNote(id: number): void {
  const s = requireCase();
  s.notes = s.notes.filter((n) => n.id !== id);
  broadcast();
  void api.caseDeleteNote(id).catch((e: unknown) => console.error('删除备忘失败', e));
}

// --- lifecycle -------------------------------------------------------------------------------

/** Waits for every tracked write, then for the case-profile save loop. */
export async function flushWrites(): Promise<void> {
  await settleTrackedWrites();
  await saveLoop.drain();
}

function loadSnapshot(snapshot: CaseSnapshot, dir: string): void {
  state = {
    caseInfo: snapshot.case,
    caseDir: dir,
    projects: snapshot.projects ?? [],
    watermarks: snapshot.watermarks ?? [],
    projectWatermarks: snapshot.projectWatermarks ?? [],
    watermarkTemplates: snapshot.watermarkTemplates ?? [],
    notes: snapshot.notes ?? [],
  };
  const remembered = readCurrent();
  const known = state.projects.some((p) => p.id === remembered.projectId);
  currentId = remembered.caseDir === dir && known ? remembered.projectId : (state.projects[0]?.id ?? '');
  writeCurrent({ projectId: currentId });
  saveLoop.clearDirty();
  broadcast();
}

export async function openCase(dir: string): Promise<CaseSnapshot> {
  await flushWrites();
  await ignoreFailure(api.caseClose(), 'no case may be open yet');
  const path = dir.replace(/\\/g, '/');
  let snapshot: CaseSnapshot;
  try {
    snapshot = await api.caseOpen(path);
  } catch (e) {
    const text = String(e);
    if (ACCESS_DENIED.test(text)) throw new Error(`${text}\n\n${ACCESS_HINT}`);
    throw e;
  }
  writeCurrent({ caseDir: path });
  loadSnapshot(snapshot, path);
  return snapshot;
}

export async function openNewCase(name: string | undefined, dir: string): Promise<CaseSnapshot> {
  if (isPresenting()) throw demoBlocked();
  const snapshot = await openCase(dir);
  const settings = readSettings();
  const patch: Partial<CaseInfo> = {};
  if (name && name !== snapshot.case.name) patch.name = name;
  if (settings.lawFirm) patch.lawFirm = settings.lawFirm;
  if (settings.lawyer) patch.lawyer = settings.lawyer;
  if (Object.keys(patch).length > 0) {
    patchCaseInfo(patch);
    await flushWrites();
  }
  return snapshot;
}

export async function unloadCase(): Promise<void> {
  try {
    await flushWrites();
  } catch (e) {
    console.error('[case] 卸载前 flush 失败（案件可能已被外部删除）', e);
  }
  await ignoreFailure(api.caseClose(), 'the case may already be closed or gone');
  state = null;
  currentId = '';
  resetTagStore();
  writeCurrent({ caseDir: '', projectId: '' });
  broadcast();
}

export async function closeCase(): Promise<void> {
  await unloadCase();
  writeCurrent({ caseDir: '', projectId: '' });
  broadcast();
}

/** On page unload start flushing and closing (the page does not wait); on window close the shell waits. */
export function installUnloadClose(): void {
  const closeCase = () =>
    ignoreFailure(
      ignoreFailure(flushWrites(), 'the case closes even when a write failed').then(() => api.caseClose()),
      'the page is going away',
    );
  window.addEventListener('beforeunload', () => {
    void closeCase();
    state = null;
  });
  onWindowClosing(closeCase);
}
