// The case store itself: the open case (see caseModel) in the page's store primitive, what views
// read of it, and the pieces every effect module shares: the `qorvex:project` announcement, the
// tracked writes and the case profile's save loop, with `flushWrites` as the ordering point before
// opening, closing or relocating.
import { api } from '../api/commands';
import { ignoreFailure } from '../api/ignoreFailure';
import type { CaseInfo, CaseNote } from '../api/records';
import { emitPageEvent, PAGE_EVENTS } from '../events/pageEvents';
import { t } from '../i18n/translate';
import * as paths from './casePaths';
import {
  NO_CASE,
  contextOf,
  currentProjectOf,
  projectsSummaryOf,
  storedProjectOf,
  withStoredView,
  type CaseModel,
  type CaseState,
} from './caseModel';
import { createStore } from './createStore';
import { settleTrackedWrites, trackWrite } from './pendingWrites';
import type { CaseContext, ProjectView, VideoView } from './projectView';
import { createSaveLoop } from './saveLoop';

export const caseStore = createStore<CaseModel>(NO_CASE);

/** Tells every view that the case, a project, the profile or the notes changed. */
export const broadcast = (): void => emitPageEvent(PAGE_EVENTS.project);

/** Milliseconds in base 36 followed by six random base-36 characters. */
export function newId(): string {
  let tail = '';
  for (let i = 0; i < 6; i += 1) tail += Math.floor(Math.random() * 36).toString(36);
  return Date.now().toString(36) + tail;
}

export const saveLoop = createSaveLoop(async () => {
  const open = caseStore.get().open;
  if (open) await api.caseSaveInfo({ ...open.caseInfo, updatedMs: Date.now() });
}, '案件信息写库失败');

/** Waits for every tracked write, then for the case-profile save loop. */
export async function flushWrites(): Promise<void> {
  await settleTrackedWrites();
  await saveLoop.drain();
}

/** Starts a durable command without waiting; its failure is swallowed (the view keeps the change). */
export function tracked(p: Promise<unknown>): void {
  void ignoreFailure(trackWrite(p), 'a background write of the project: the page keeps its own copy');
}

export const isCaseOpen = (): boolean => caseStore.get().open !== null;

export function requireCase(): CaseState {
  const open = caseStore.get().open;
  if (!open) throw new Error(t('projmsg.db.not.ready'));
  return open;
}

// --- reading ---------------------------------------------------------------------------------

export const contextOfNow = (): CaseContext => contextOf(caseStore.get(), Date.now());
export const storedProject = () => storedProjectOf(caseStore.get());

export const currentProject = (): ProjectView => currentProjectOf(caseStore.get(), Date.now());
export const projectsSummary = () => projectsSummaryOf(caseStore.get(), Date.now());
export const currentCaseInfo = (): CaseInfo | null => {
  const open = caseStore.get().open;
  return open ? structuredClone(open.caseInfo) : null;
};
export const openCaseDir = (): string => caseStore.get().open?.caseDir ?? '';
export const caseNotes = (): CaseNote[] => structuredClone(caseStore.get().open?.notes ?? []);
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

export function videoOf(view: ProjectView, path: string): VideoView | undefined {
  return view.videos.find((v) => v.path === path || v.files.includes(path));
}

export function videoFileRef(view: ProjectView, path: string): { videoId: string; seqIndex: number } | null {
  const v = videoOf(view, path);
  if (!v || !v.id) return null;
  const seqIndex = v.files.indexOf(path);
  return { videoId: v.id, seqIndex: seqIndex >= 0 ? seqIndex : 0 };
}

/** Stores a changed view of the current project; announces it unless `notify` is false. */
export function storeView(view: ProjectView, notify = true): ProjectView {
  if (!caseStore.get().open) return view;
  caseStore.update((m) => withStoredView(m, view, Date.now(), newId));
  if (notify) broadcast();
  return structuredClone(view);
}
