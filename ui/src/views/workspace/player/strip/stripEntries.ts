// Strip entries built from stored shots: the time (stored, else read from the name), the video file
// the shot belongs to, its place on a seamless sequence timeline, and its picture addresses.
import { assetUrl } from '../../../../api/media';
import type { Shot } from '../../../../api/records';
import { absoluteCasePath, lastComponent, stemOf } from '../../../../stores/casePaths';
import type { ProjectView, VideoView } from '../../../../stores/projectView';

export interface StripEntry {
  /** Negative for the placeholder of a capture in progress. */
  id: number;
  name: string;
  /** Seconds into the shot's own file. */
  time: number;
  /** Seconds on the video's timeline (time + its file's offset in a seamless sequence). */
  logical: number;
  videoName: string;
  imageUrl: string;
  absPath: string;
  relPath: string;
  thumbRelPath: string | null;
  thumbUrl: string | null;
  featured: number;
  focusPurpose: string;
  focusNote: string;
}

const NAME_TIME = /@(\d+(?:\.\d+)?)\.png$/i;

/** The shot's stored time, else the seconds of a name ending "@{seconds}.png", else 0. */
export function shotTime(timeSecs: number | null | undefined, name: string): number {
  if (timeSecs !== null && timeSecs !== undefined && Number.isFinite(timeSecs)) return timeSecs;
  const m = NAME_TIME.exec(name);
  return m ? Number(m[1]) : 0;
}

/** A thumbnail path the page can use: not empty, not a ".thumb" stub, not absolute or a share. */
export function usableThumbPath(path: string | null | undefined): path is string {
  if (!path) return false;
  if (path.endsWith('.thumb')) return false;
  return !/^[A-Za-z]:/.test(path) && !path.startsWith('\\\\') && !path.startsWith('/');
}

/** A relative path written in a foreign (drive, share or long-path) form that the core can repair. */
export function needsPathRepair(relPath: string): boolean {
  return /^[A-Za-z]:/.test(relPath) || relPath.startsWith('\\\\') || relPath.includes('\\\\?\\');
}

export interface EntryContext {
  caseDir: string;
  /** File id -> file path, over every video of the project. */
  fileById: Map<number, string>;
  /** Every file path of the project (for the stem match of a shot without a known file). */
  projectFiles: string[];
  /** File path -> offset on the current video's timeline. */
  fileOffsets: Map<string, number>;
}

/**
 * Where the entries of the shown video look up their files, offsets and pictures: the files of the
 * shown video (first) and of every video of the project.
 */
export function entryContext(
  project: ProjectView,
  caseDir: string,
  shown: VideoView | null,
  fileOffsets: Map<string, number>,
): EntryContext {
  const fileById = new Map<number, string>();
  const projectFiles: string[] = [];
  const videos = shown ? [shown, ...project.videos] : project.videos;
  for (const v of videos) {
    for (const [path, id] of Object.entries(v.fileIds)) if (!fileById.has(id)) fileById.set(id, path);
    projectFiles.push(...v.files);
  }
  return { caseDir, fileById, projectFiles, fileOffsets };
}

/** The file the shot was taken from: by its file id, else by the stem before "@" in its name. */
export function shotFilePath(shot: Pick<Shot, 'fileId' | 'name'>, ctx: EntryContext): string {
  const byId = ctx.fileById.get(shot.fileId);
  if (byId) return byId;
  const at = shot.name.lastIndexOf('@');
  if (at < 0) return '';
  const stem = shot.name.slice(0, at);
  return ctx.projectFiles.find((p) => stemOf(lastComponent(p)) === stem) ?? '';
}

export function buildEntry(shot: Shot, ctx: EntryContext): StripEntry {
  const time = shotTime(shot.timeSecs, shot.name);
  const file = shotFilePath(shot, ctx);
  const absPath = absoluteCasePath(shot.relPath, ctx.caseDir);
  const thumb = usableThumbPath(shot.thumbRelPath) ? shot.thumbRelPath : null;
  const version = `?v=${shot.updatedMs}`;
  return {
    id: shot.id,
    name: shot.name,
    time,
    logical: time + (ctx.fileOffsets.get(file) ?? 0),
    videoName: file ? stemOf(lastComponent(file)) : '',
    imageUrl: `${assetUrl(absPath)}${version}`,
    absPath,
    relPath: shot.relPath,
    thumbRelPath: thumb,
    thumbUrl: thumb ? `${assetUrl(absoluteCasePath(thumb, ctx.caseDir))}${version}` : null,
    featured: shot.featured ? 1 : 0,
    focusPurpose: shot.focusPurpose ?? '',
    focusNote: shot.focusNote ?? '',
  };
}

/**
 * Entries in timeline order: by logical position (the own time for a single file or a sequence
 * played file by file, so that the shots of a seamless sequence keep their files' order), then by
 * own time and name.
 */
export function sortEntries(entries: StripEntry[]): StripEntry[] {
  return [...entries].sort((a, b) => a.logical - b.logical || a.time - b.time || a.name.localeCompare(b.name));
}

/** The time label of a cell: "@{logical}s", " / @{own}s" when they differ, "#{n}" in an image set. */
export function entryTimeLabel(entry: Pick<StripEntry, 'time' | 'logical'>, index: number, imageSet: boolean): string {
  if (imageSet) return `#${index + 1}`;
  const own = Math.abs(entry.logical - entry.time) > 0.005 ? ` / @${entry.time.toFixed(2)}s` : '';
  return `@${entry.logical.toFixed(2)}s${own}`;
}
