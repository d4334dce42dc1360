// The shot strip's state as one immutable value and the pure changes of it: the entries of the
// stored shots and the placeholders of captures in progress, the chosen and the automatic focus,
// the selection (and when it is dropped), the seek-bar marks and the capture tags. Nothing here
// calls the core or reads the case: whatever a change needs from outside comes in as arguments.
import type { Shot } from '../../../../api/records';
import type { AnnotationItem } from '../../../../annotations/items';
import { lastComponent, stemOf } from '../../../../stores/casePaths';
import type { VideoView } from '../../../../stores/projectView';
import { shouldDropSelection } from './dropSelection';
import { buildEntry, shotTime, sortEntries, type EntryContext, type StripEntry } from './stripEntries';
import { nearestIndex } from './stripLayout';

export interface StripPlayback {
  projectId: string;
  video: VideoView | null;
  currentFilePath: string;
  logicalTime: number;
  imageSet: boolean;
  /** File path -> logical offset of the file on the video's timeline. */
  fileOffsets: Map<string, number>;
}

export interface SeekMark {
  id: number;
  time: number;
  videoName: string;
  name: string;
}

export interface StripModel {
  playback: StripPlayback;
  shots: Shot[];
  placeholders: StripEntry[];
  /** Stored shots and placeholders in timeline order, with their logical positions beside them. */
  entries: StripEntry[];
  logicals: number[];
  marks: SeekMark[];
  selectedId: number | null;
  /** When the selection was made (ms since the epoch), for the grace before it is dropped. */
  selectedAt: number;
  /** The user's chosen focus (a click or the wheel); null follows the playback. */
  chosenFocus: number | null;
  /** The chosen focus while it is in the strip, else the entry nearest to the playback time. */
  focusId: number | null;
  collapsed: boolean;
  items: ReadonlyMap<number, AnnotationItem[]>;
  /** Video id -> its preset categories. */
  presets: ReadonlyMap<string, number[]>;
  stickyIds: number[];
  /** Changes whenever the tag store announces a change. */
  tagVersion: number;
  loaded: boolean;
}

/** What the strip's views read. */
export interface StripSnapshot {
  entries: StripEntry[];
  selectedId: number | null;
  focusId: number | null;
  marks: SeekMark[];
  items: ReadonlyMap<number, AnnotationItem[]>;
  collapsed: boolean;
  imageSet: boolean;
  projectId: string;
  videoId: string;
  /** Preset categories of the current video (locked in the player) and the project's sticky tags. */
  presetIds: number[];
  stickyIds: number[];
  tagVersion: number;
  loaded: boolean;
}

const NO_IDS: number[] = [];

export const noPlayback = (): StripPlayback => ({
  projectId: '',
  video: null,
  currentFilePath: '',
  logicalTime: 0,
  imageSet: false,
  fileOffsets: new Map(),
});

export function emptyStrip(): StripModel {
  return {
    playback: noPlayback(),
    shots: [],
    placeholders: [],
    entries: [],
    logicals: [],
    marks: [],
    selectedId: null,
    selectedAt: 0,
    chosenFocus: null,
    focusId: null,
    collapsed: false,
    items: new Map(),
    presets: new Map(),
    stickyIds: [],
    tagVersion: 0,
    loaded: false,
  };
}

const videoIdOf = (m: StripModel) => m.playback.video?.id ?? '';

export const presetIdsOf = (m: StripModel): number[] => m.presets.get(videoIdOf(m)) ?? NO_IDS;

export function stripSnapshot(m: StripModel): StripSnapshot {
  return {
    entries: m.entries,
    selectedId: m.selectedId,
    focusId: m.focusId,
    marks: m.marks,
    items: m.items,
    collapsed: m.collapsed,
    imageSet: m.playback.imageSet,
    projectId: m.playback.projectId,
    videoId: videoIdOf(m),
    presetIds: presetIdsOf(m),
    stickyIds: m.stickyIds,
    tagVersion: m.tagVersion,
    loaded: m.loaded,
  };
}

export const entryOf = (m: StripModel, id: number | null) =>
  id === null ? undefined : m.entries.find((e) => e.id === id);

function withFocus(m: StripModel): StripModel {
  let focusId: number | null;
  if (m.chosenFocus !== null && entryOf(m, m.chosenFocus)) focusId = m.chosenFocus;
  else {
    const i = nearestIndex(m.logicals, m.playback.logicalTime);
    focusId = i < 0 ? null : m.entries[i].id;
  }
  return focusId === m.focusId ? m : { ...m, focusId };
}

/**
 * Builds the entries again from the stored shots and the placeholders (a placeholder whose name a
 * stored shot now has gives way to it), with the marks and the focus.
 */
export function rebuild(m: StripModel, ctx: EntryContext, shots = m.shots): StripModel {
  const stored = shots.map((s) => buildEntry(s, ctx));
  const names = new Set(stored.map((e) => e.name));
  const placeholders = m.placeholders.filter((p) => !names.has(p.name));
  const entries = sortEntries([...stored, ...placeholders]);
  const marks = entries.map((e) => ({ id: e.id, time: e.logical, videoName: e.videoName, name: e.name }));
  return withFocus({ ...m, shots, placeholders, entries, logicals: entries.map((e) => e.logical), marks });
}

/** The shots of the video arrived (an empty list after a failure); a selection that left is dropped. */
export function loaded(m: StripModel, shots: Shot[], ctx: EntryContext): StripModel {
  const next = rebuild({ ...m, loaded: true }, ctx, shots);
  return next.selectedId !== null && !entryOf(next, next.selectedId) ? withFocus({ ...next, selectedId: null }) : next;
}

export type PlaybackChange = 'project' | 'video' | 'offsets' | 'moved' | 'none';

const offsetsKey = (m: Map<string, number>) => [...m].map(([k, v]) => `${k}\u0000${v}`).join('\u0001');

/** How a new playback differs from the strip's: the largest change wins. */
export function playbackChange(prev: StripPlayback, next: StripPlayback): PlaybackChange {
  if (next.projectId !== prev.projectId) return 'project';
  if ((next.video?.id ?? '') !== (prev.video?.id ?? '') || (next.video?.path ?? '') !== (prev.video?.path ?? ''))
    return 'video';
  if (offsetsKey(next.fileOffsets) !== offsetsKey(prev.fileOffsets)) return 'offsets';
  const moved =
    next.logicalTime !== prev.logicalTime ||
    next.currentFilePath !== prev.currentFilePath ||
    next.imageSet !== prev.imageSet;
  return moved ? 'moved' : 'none';
}

/** Another project: its sticky tags, no annotations or presets until they are read again. */
export const forProject = (m: StripModel, sticky: number[]): StripModel => ({
  ...m,
  stickyIds: sticky,
  items: new Map(),
  presets: new Map(),
});

/** Another video: an empty strip waiting for its shots. */
export const forVideo = (m: StripModel, playback: StripPlayback): StripModel => ({
  ...m,
  playback,
  shots: [],
  placeholders: [],
  entries: [],
  logicals: [],
  marks: [],
  selectedId: null,
  chosenFocus: null,
  focusId: null,
  loaded: false,
});

/** The playback moved: a new focus, and the selection is dropped when the playback left it. */
export function moved(m: StripModel, playback: StripPlayback, now: number): StripModel {
  const next = { ...m, playback };
  const entry = entryOf(next, next.selectedId);
  const drop =
    !!entry &&
    shouldDropSelection({
      name: entry.name,
      shotTime: entry.logical,
      playbackTime: playback.logicalTime,
      currentFileStem: stemOf(lastComponent(playback.currentFilePath)),
      msSinceSelect: now - next.selectedAt,
      imageSet: playback.imageSet,
    });
  return withFocus(drop ? { ...next, selectedId: null } : next);
}

/** Selecting a shot makes it the focus and opens the strip unless a full view is on. */
export function select(m: StripModel, id: number, now: number, fullView: boolean): StripModel {
  return withFocus({
    ...m,
    selectedId: id,
    selectedAt: now,
    chosenFocus: id,
    collapsed: fullView ? m.collapsed : false,
  });
}

export const clearSelection = (m: StripModel): StripModel => ({ ...m, selectedId: null });

/** Moves the chosen focus by a number of entries, within the strip. */
export function moveFocus(m: StripModel, steps: number): StripModel {
  if (!m.entries.length || steps === 0) return m;
  const at = Math.max(
    0,
    m.entries.findIndex((e) => e.id === m.focusId),
  );
  const next = Math.min(m.entries.length - 1, Math.max(0, at + steps));
  return withFocus({ ...m, chosenFocus: m.entries[next].id });
}

/** A negative id of the capture time not yet used by an entry. */
export function placeholderId(m: StripModel, now: number): number {
  let id = -now;
  while (m.entries.some((e) => e.id === id)) id--;
  return id;
}

export function placeholderEntry(
  id: number,
  name: string,
  imageUrl: string,
  logical: number,
  thumbUrl: string | null = null,
): StripEntry {
  const at = name.lastIndexOf('@');
  return {
    id,
    name,
    time: shotTime(null, name),
    logical,
    videoName: at > 0 ? name.slice(0, at) : '',
    imageUrl,
    absPath: '',
    relPath: '',
    thumbRelPath: null,
    thumbUrl,
    featured: 0,
    focusPurpose: '',
    focusNote: '',
  };
}

export const addPlaceholder = (m: StripModel, entry: StripEntry, ctx: EntryContext): StripModel =>
  rebuild({ ...m, placeholders: [...m.placeholders, entry] }, ctx);

/** Takes a placeholder out (the same model when it is no longer there). */
export function dropPlaceholder(m: StripModel, id: number, ctx: EntryContext): StripModel {
  if (!m.placeholders.some((p) => p.id === id)) return m;
  const placeholders = m.placeholders.filter((p) => p.id !== id);
  return rebuild({ ...m, placeholders, selectedId: m.selectedId === id ? null : m.selectedId }, ctx);
}

/** A deleted shot leaves the strip, the selection and the chosen focus. */
export function removeShot(m: StripModel, id: number, ctx: EntryContext): StripModel {
  const shots = m.shots.filter((s) => s.id !== id);
  const selectedId = m.selectedId === id ? null : m.selectedId;
  const chosenFocus = m.chosenFocus === id ? null : m.chosenFocus;
  return rebuild({ ...m, selectedId, chosenFocus }, ctx, shots);
}

export const patchShot = (m: StripModel, id: number, patch: Partial<Shot>, ctx: EntryContext): StripModel =>
  rebuild(
    m,
    ctx,
    m.shots.map((s) => (s.id === id ? { ...s, ...patch } : s)),
  );
