// Changes to the current project of the open case: local patches, the project patch command, video
// order and current video, and making or choosing a project. Each durable change sends its own
// narrow command at once (tracked); the case store announces `qorvex:project`.
import { api } from '../api/commands';
import { caseNamingDefaults } from './caseNaming';
import { withCurrentProject, withNewProject } from './caseModel';
import { writeCurrent } from './currentCase';
import {
  broadcast,
  caseStore,
  contextOfNow,
  currentProject,
  isCaseOpen,
  newId,
  projectDirsFor,
  saveLoop,
  storedProject,
  storeView,
  tracked,
  videoOf,
} from './caseState';
import { viewToRecord } from './projectRecord';
import { emptyProjectView, projectViewOf, type ProjectView, type VideoView } from './projectView';

export function patchProjectLocal(patch: Partial<ProjectView>, options: { broadcast?: boolean } = {}): ProjectView {
  return storeView({ ...currentProject(), ...patch }, options.broadcast !== false);
}

const PATCHABLE = [
  'name',
  'workDir',
  'screenshotDir',
  'outDir',
  'videoSort',
  'setting',
  'annotate',
  'dedup',
  'scaleCounter',
] as const;

export function patchProject(fields: Partial<ProjectView>): ProjectView {
  const view = patchProjectLocal(fields);
  const patch = Object.fromEntries(PATCHABLE.filter((k) => k in fields).map((k) => [k, fields[k]]));
  if (isCaseOpen() && view.id && Object.keys(patch).length > 0) tracked(api.projectPatch(view.id, patch));
  return view;
}

export function reorderVideos(videos: VideoView[], sort?: ProjectView['videoSort']): ProjectView {
  const view = storeView({ ...currentProject(), videos, ...(sort ? { videoSort: sort } : {}) });
  if (!isCaseOpen()) return view;
  const ids = videos.map((v) => v.id).filter(Boolean);
  if (ids.length > 0) tracked(api.videoReorder(view.id, ids));
  if (sort) tracked(api.projectPatch(view.id, { videoSort: sort }));
  return view;
}

export function setCurrentVideo(path: string): ProjectView {
  const view = storeView({ ...currentProject(), currentVideoPath: path });
  const v = videoOf(view, path);
  if (isCaseOpen() && v?.id) tracked(api.projectPatch(view.id, { currentVideoId: v.id }));
  return view;
}

/** A new project named from the case's naming defaults, saved and made current. */
export async function createProject(): Promise<ProjectView> {
  const open = caseStore.get().open;
  const defaults = await caseNamingDefaults();
  const name = defaults.videoNameTemplate.replace('{count}', String((open?.projects.length ?? 0) + 1));
  const view: ProjectView = { ...emptyProjectView(), id: newId(), name };
  if (!open) return view;
  if (open.caseDir) {
    view.workDir = `${open.caseDir.replace(/\/+$/, '')}/${name}`;
    Object.assign(view, projectDirsFor(view.workDir));
  }
  const stored = await api.caseSaveProject(viewToRecord(view, undefined, contextOfNow(), newId));
  caseStore.update((m) => withNewProject(m, stored));
  writeCurrent({ projectId: stored.id });
  saveLoop.markDirty();
  broadcast();
  return projectViewOf(structuredClone(stored), contextOfNow());
}

/** The current project, else the first one made current, else a new one; null with no case. */
export async function ensureProject(): Promise<ProjectView | null> {
  const open = caseStore.get().open;
  if (!open) return null;
  if (storedProject()) return currentProject();
  const first = open.projects[0];
  if (!first) return createProject();
  caseStore.update((m) => withCurrentProject(m, first.id));
  writeCurrent({ projectId: first.id });
  broadcast();
  return currentProject();
}
