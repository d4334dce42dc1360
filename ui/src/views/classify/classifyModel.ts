// Pure rules of the classify tab: which video owns a shot, what the filters show, the two sort
// orders, the tree counts, range selection and the time label.
import type { NoteText, Shot } from '../../api/records';
import { lastComponent, stemOf } from '../../stores/casePaths';
import type { VideoView } from '../../stores/projectView';

export interface ShotVideo {
  key: string;
  name: string;
  order: number;
}

/** The video of each file id of the project: key, name and the video's position. */
export function videoIndex(videos: VideoView[]): Map<number, ShotVideo> {
  const byFile = new Map<number, ShotVideo>();
  videos.forEach((v, order) => {
    const firstFile = v.files[0] ?? '';
    const key = v.id || firstFile || v.path;
    const name = v.name.trim() || stemOf(lastComponent(firstFile || v.path));
    for (const id of Object.values(v.fileIds)) byFile.set(id, { key, name, order });
  });
  return byFile;
}

export const NO_VIDEO_ORDER = 9999;

export function videoOfShot(shot: Shot, index: Map<number, ShotVideo>): ShotVideo {
  const found = index.get(shot.fileId);
  if (found) return found;
  return { key: shot.videoId || shot.videoName || '—', name: shot.videoName || '—', order: NO_VIDEO_ORDER };
}

/** The shot's time: its logical time, else its own time; null when it has neither. */
export function shotTime(shot: Pick<Shot, 'logicalTime' | 'timeSecs'>): number | null {
  if (Number.isFinite(shot.logicalTime)) return shot.logicalTime;
  if (shot.timeSecs !== null && Number.isFinite(shot.timeSecs)) return shot.timeSecs;
  return null;
}

export type TreeChoice = { kind: 'all' } | { kind: 'untagged' } | { kind: 'tag'; id: number };

export interface FilterState {
  tree: TreeChoice;
  videos: ReadonlySet<string>;
  search: string;
  featuredOnly: boolean;
  annotatedOnly: boolean;
}

export interface ShotFacts {
  tags: (shotId: number) => readonly number[];
  /** Each shot's note bodies, lower-cased and joined by line breaks (see `noteBodies`). */
  notes: ReadonlyMap<number, string>;
  itemCount: (shotId: number) => number;
  video: (shot: Shot) => ShotVideo;
}

/**
 * Each shot's note bodies, lower-cased for the search and joined by line breaks into one text, so
 * that a key tests one text per shot (at 20,000 shots testing a list of bodies per shot took about
 * 10-25 ms, one text 3-6). A search never holds a line break (the search field is a one-line input,
 * which drops them), so it is found in the text exactly when it is found in one of the bodies.
 */
export function noteBodies(notes: NoteText[]): Map<number, string> {
  const map = new Map<number, string>();
  for (const n of notes) {
    const body = String(n.body ?? '').toLowerCase();
    const before = map.get(n.shotId);
    map.set(n.shotId, before === undefined ? body : `${before}\n${body}`);
  }
  return map;
}

// Lower-cased shot names, kept per shot record (a changed shot is a new record).
const lowerNames = new WeakMap<Shot, string>();

function lowerName(shot: Shot): string {
  let name = lowerNames.get(shot);
  if (name === undefined) {
    name = shot.name.toLowerCase();
    lowerNames.set(shot, name);
  }
  return name;
}

/** The test of `shotShown` for one filter, prepared once for a whole list of shots. */
export function shotFilter(f: FilterState, facts: ShotFacts): (shot: Shot) => boolean {
  const q = f.search.trim().toLowerCase();
  return (shot) => {
    if (q && !lowerName(shot).includes(q) && !facts.notes.get(shot.id)?.includes(q)) return false;
    if (f.videos.size > 0 && !f.videos.has(facts.video(shot).key)) return false;
    if (f.featuredOnly && !shot.featured) return false;
    if (f.annotatedOnly && facts.itemCount(shot.id) === 0) return false;
    const tags = facts.tags(shot.id);
    if (f.tree.kind === 'untagged') return tags.length === 0;
    if (f.tree.kind === 'tag') return tags.includes(f.tree.id);
    return true;
  };
}

/** A filtering of a list, kept so that the next keystroke in the search can narrow it. */
export interface Filtered {
  list: readonly Shot[];
  facts: ShotFacts;
  filter: FilterState;
  shown: Shot[];
}

const searchKey = (f: FilterState) => f.search.trim().toLowerCase();

/**
 * True when everything `next` shows is among what `prev` shows: the same choices apart from a search
 * that contains the earlier one (a shot whose name or note has "umb" has "um" too).
 */
function narrows(prev: FilterState, next: FilterState): boolean {
  const sameTree =
    prev.tree.kind === next.tree.kind &&
    (prev.tree.kind !== 'tag' || next.tree.kind !== 'tag' || prev.tree.id === next.tree.id);
  return (
    sameTree &&
    prev.videos === next.videos &&
    prev.featuredOnly === next.featuredOnly &&
    prev.annotatedOnly === next.annotatedOnly &&
    searchKey(next).includes(searchKey(prev))
  );
}

/**
 * The shots of `list` that `filter` shows, in their order. When `last` filtered the same list with
 * the same facts and the new filter only narrows its search, just the shots it showed are tested
 * again, so typing a word into the search of 20,000 shots tests all of them only at the first key.
 */
export function filterShots(
  list: readonly Shot[],
  filter: FilterState,
  facts: ShotFacts,
  last: Filtered | null,
): Filtered {
  const from = last && last.list === list && last.facts === facts && narrows(last.filter, filter) ? last.shown : list;
  return { list, facts, filter, shown: from.filter(shotFilter(filter, facts)) };
}

export function shotShown(shot: Shot, f: FilterState, facts: ShotFacts): boolean {
  return shotFilter(f, facts)(shot);
}

export type SortKey = 'video' | 'time';
export interface SortState {
  key: SortKey;
  /** 1 ascending, -1 descending, remembered per key. */
  dir: Record<SortKey, 1 | -1>;
}

export const INITIAL_SORT: SortState = { key: 'video', dir: { video: 1, time: -1 } };

/** The active key flips its direction; the other key becomes active with its own direction. */
export function clickSort(s: SortState, key: SortKey): SortState {
  if (s.key !== key) return { ...s, key };
  return { key, dir: { ...s.dir, [key]: s.dir[key] === 1 ? -1 : 1 } };
}

/**
 * The shots in the sort order. The sort is stable, so the shots a filter keeps out of the sorted
 * list are in the order of sorting just those shots.
 */
export function sortShots(shots: Shot[], s: SortState, video: (shot: Shot) => ShotVideo): Shot[] {
  const rows = shots.map((shot) => ({ shot, t: shotTime(shot) ?? 0, o: video(shot).order }));
  const d = s.dir[s.key];
  rows.sort((a, b) => {
    if (s.key === 'time') return d * (a.t - b.t) || a.o - b.o;
    return a.o - b.o || d * (a.t - b.t) || d * (a.shot.id - b.shot.id);
  });
  return rows.map((r) => r.shot);
}

export interface TreeCounts {
  all: number;
  untagged: number;
  byTag: Map<number, number>;
}

export function treeCounts(shots: Shot[], tags: (shotId: number) => readonly number[]): TreeCounts {
  const byTag = new Map<number, number>();
  let untagged = 0;
  for (const shot of shots) {
    const ids = tags(shot.id);
    if (ids.length === 0) untagged += 1;
    for (const id of ids) byTag.set(id, (byTag.get(id) ?? 0) + 1);
  }
  return { all: shots.length, untagged, byTag };
}

export interface Selection {
  ids: number[];
  anchor: number | null;
}

export const NO_SELECTION: Selection = { ids: [], anchor: null };

/** The shown ids from the anchor's index to the clicked index (clamped), or the clicked id alone. */
export function rangeIds(shown: number[], anchorIndex: number, clickedIndex: number): number[] {
  if (shown.length === 0) return [];
  const last = shown.length - 1;
  const to = Math.min(last, Math.max(0, clickedIndex));
  if (anchorIndex < 0) return [shown[to]];
  const from = Math.min(last, anchorIndex);
  const [lo, hi] = from <= to ? [from, to] : [to, from];
  return shown.slice(lo, hi + 1);
}

export type ClickMode = 'single' | 'range' | 'toggle';

export function clickSelect(sel: Selection, shown: number[], id: number, mode: ClickMode): Selection {
  if (mode === 'toggle') {
    const ids = sel.ids.includes(id) ? sel.ids.filter((x) => x !== id) : [...sel.ids, id];
    return { ids, anchor: id };
  }
  if (mode === 'range') {
    const anchorIndex = sel.anchor === null ? -1 : shown.indexOf(sel.anchor);
    if (anchorIndex < 0) return { ids: [id], anchor: id };
    return { ids: rangeIds(shown, anchorIndex, shown.indexOf(id)), anchor: sel.anchor };
  }
  return { ids: [id], anchor: id };
}

/** Every shown shot, or nothing when all of them are already selected. */
export function selectAll(sel: Selection, shown: number[]): Selection {
  const chosen = new Set(sel.ids);
  if (shown.length > 0 && shown.every((id) => chosen.has(id))) return NO_SELECTION;
  return { ids: [...shown], anchor: shown[0] ?? null };
}

/** The automatic card width: three columns of the grid, within 120-640. */
export const autoCardWidth = (gridWidth: number) => Math.min(640, Math.max(120, Math.round((gridWidth - 40) / 3)));
