// The open case as a value: the snapshot `case_open` answered, the current project and the notes.
// Every change is a pure function from one model to the next, so the case store can hold it in the
// page's store primitive and the rules can be tested as tables. Commands live in the effects
// modules (caseSession, projectOps, videoOps, caseNotes).
import type { CaseInfo, CaseNote, CaseSnapshot, Project, Video, VideoFile } from '../api/records';
import { effectivePath } from './casePaths';
import { viewToRecord } from './projectRecord';
import { emptyProjectView, projectViewOf, type CaseContext, type ProjectView } from './projectView';

export interface CaseState {
  caseInfo: CaseInfo;
  caseDir: string;
  projects: Project[];
  watermarks: unknown[];
  projectWatermarks: unknown[];
  watermarkTemplates: unknown[];
  /** Newest first; notes not yet acknowledged by the core carry a temporary negative id. */
  notes: CaseNote[];
}

export interface CaseModel {
  open: CaseState | null;
  currentId: string;
}

export const NO_CASE: CaseModel = { open: null, currentId: '' };

export function contextOf(m: CaseModel, now: number): CaseContext {
  return {
    caseId: m.open?.caseInfo.id ?? '',
    copyVideos: m.open?.caseInfo.copyVideosToCase === true,
    caseDir: m.open?.caseDir ?? '',
    now,
  };
}

export function storedProjectOf(m: CaseModel): Project | undefined {
  return m.open?.projects.find((p) => p.id === m.currentId);
}

/** A fresh view of the current project (an empty one with no case or project). */
export function currentProjectOf(m: CaseModel, now: number): ProjectView {
  const p = storedProjectOf(m);
  return p ? projectViewOf(structuredClone(p), contextOf(m, now)) : emptyProjectView();
}

/** Every project as a view, and the active id (the current one when it exists, else the first). */
export function projectsSummaryOf(m: CaseModel, now: number): { projects: ProjectView[]; activeId: string } {
  const ctx = contextOf(m, now);
  const projects = (m.open?.projects ?? []).map((p) => projectViewOf(structuredClone(p), ctx));
  const activeId = projects.some((p) => p.id === m.currentId) ? m.currentId : (projects[0]?.id ?? '');
  return { projects, activeId };
}

/**
 * The model right after `case_open`: the remembered project when it belongs to this folder and
 * still exists, else the first project, else none.
 */
export function loadedModel(
  snapshot: CaseSnapshot,
  dir: string,
  remembered: { caseDir: string; projectId: string },
): CaseModel {
  const projects = snapshot.projects ?? [];
  const known = projects.some((p) => p.id === remembered.projectId);
  return {
    open: {
      caseInfo: snapshot.case,
      caseDir: dir,
      projects,
      watermarks: snapshot.watermarks ?? [],
      projectWatermarks: snapshot.projectWatermarks ?? [],
      watermarkTemplates: snapshot.watermarkTemplates ?? [],
      notes: snapshot.notes ?? [],
    },
    currentId: remembered.caseDir === dir && known ? remembered.projectId : (projects[0]?.id ?? ''),
  };
}

function withOpen(m: CaseModel, change: (s: CaseState) => Partial<CaseState>): CaseModel {
  return m.open ? { ...m, open: { ...m.open, ...change(m.open) } } : m;
}

function withProject(m: CaseModel, id: string, change: (p: Project) => Project): CaseModel {
  return withOpen(m, (s) => ({ projects: s.projects.map((p) => (p.id === id ? change(p) : p)) }));
}

/** Stores a changed view of the current project back as its record (appended when new). */
export function withStoredView(m: CaseModel, view: ProjectView, now: number, newId: () => string): CaseModel {
  if (!m.open) return m;
  const record = viewToRecord(view, storedProjectOf(m), contextOf(m, now), newId);
  const exists = m.open.projects.some((p) => p.id === record.id);
  return withOpen(m, (s) => ({
    projects: exists ? s.projects.map((p) => (p.id === record.id ? record : p)) : [...s.projects, record],
  }));
}

export function withCurrentProject(m: CaseModel, id: string): CaseModel {
  return m.open ? { ...m, currentId: id } : m;
}

/** A project the core has just saved, appended and made current. */
export function withNewProject(m: CaseModel, project: Project): CaseModel {
  if (!m.open) return m;
  return { open: { ...m.open, projects: [...m.open.projects, project] }, currentId: project.id };
}

/** The record `video_add` answered, in place of the current project's video with the same id. */
export function withVideoRecord(m: CaseModel, video: Video): CaseModel {
  return withProject(m, m.currentId, (p) => ({ ...p, videos: [...p.videos.filter((v) => v.id !== video.id), video] }));
}

/** The first stored file of the current project whose effective path is `path`. */
export function findStoredFile(m: CaseModel, path: string): { video: Video; file: VideoFile } | undefined {
  const ctx = contextOf(m, 0);
  for (const video of storedProjectOf(m)?.videos ?? []) {
    const file = video.files.find((f) => effectivePath(f, ctx.copyVideos, ctx.caseDir) === path);
    if (file) return { video, file };
  }
  return undefined;
}

/** One stored file of the current project with some fields changed. */
export function withFileChanged(
  m: CaseModel,
  videoId: string,
  seqIndex: number,
  change: Partial<VideoFile>,
): CaseModel {
  return withProject(m, m.currentId, (p) => ({
    ...p,
    videos: p.videos.map((v) =>
      v.id !== videoId ? v : { ...v, files: v.files.map((f) => (f.seqIndex === seqIndex ? { ...f, ...change } : f)) },
    ),
  }));
}

/**
 * The model without the stored file whose effective path is `path`, in whichever project holds it,
 * and without its video when no file is left (as the core does when it removes an image-set
 * picture with its shot).
 */
export function withoutFile(m: CaseModel, path: string): CaseModel {
  const ctx = contextOf(m, 0);
  const isGone = (f: VideoFile) => effectivePath(f, ctx.copyVideos, ctx.caseDir) === path;
  if (!m.open?.projects.some((p) => p.videos?.some((v) => v.files?.some(isGone)))) return m;
  return withOpen(m, (s) => ({
    projects: s.projects.map((p) => ({
      ...p,
      videos: (p.videos ?? []).flatMap((v) => {
        const files = (v.files ?? []).filter((f) => !isGone(f));
        if (files.length === (v.files ?? []).length) return [v];
        return files.length > 0 ? [{ ...v, files }] : [];
      }),
    })),
  }));
}

export function withCaseInfo(m: CaseModel, patch: Partial<CaseInfo>, now: number): CaseModel {
  return withOpen(m, (s) => ({ caseInfo: { ...s.caseInfo, ...patch, updatedMs: now } }));
}

export function withNotes(m: CaseModel, notes: CaseNote[]): CaseModel {
  return withOpen(m, () => ({ notes }));
}
