// The shot strip's state for one player: the shots of the current video as entries, placeholders of
// captures in progress, the selected and focused shot, the seek-bar marks, annotation items, the
// capture tags (sticky tags plus the video's locked preset categories) and the tag keys 1-9.
// The player feeds it the playback with `setPlayback`; views read it through `subscribe` and
// `getSnapshot` (a new snapshot object after every change).
import { api } from '../../../../api/commands';
import { ignoreFailure } from '../../../../api/ignoreFailure';
import type { Shot } from '../../../../api/records';
import { newShotRecord } from '../../../../api/shotRecord';
import { itemsByShot, type AnnotationItem } from '../../../../annotations/items';
import { onPageEvent, PAGE_EVENTS } from '../../../../events/pageEvents';
import { t } from '../../../../i18n/translate';
import { editGuard, isPresenting } from '../../../../shell/presentation';
import { currentProject, openCaseDir, caseRelativePath } from '../../../../stores/caseStore';
import { lastComponent, stemOf } from '../../../../stores/casePaths';
import type { VideoView } from '../../../../stores/projectView';
import {
  applyTags, loadTagLinks, loadTags, setTagProject, shotTagSet, stickyTags, tagForKey, toggleStickyTag,
} from '../../../../stores/tagStore';
import { errorMessage } from '../../../../api/appError';
import { deleteShot, openShotViewer } from '../../../shots/shotActions';
import { shouldDropSelection } from './dropSelection';
import { buildEntry, needsPathRepair, shotTime, sortEntries, type EntryContext, type StripEntry } from './stripEntries';
import { nearestIndex } from './stripLayout';

export type { StripEntry } from './stripEntries';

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

export interface StripSnapshot {
  entries: StripEntry[];
  selectedId: number | null;
  /** The user's chosen focus, else the entry nearest to the playback time. */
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
  /** Changes whenever the tag store announces a change. */
  tagVersion: number;
  loaded: boolean;
}

export interface StripStore {
  subscribe(fn: () => void): () => void;
  getSnapshot(): StripSnapshot;
  setPlayback(p: StripPlayback): void;
  reload(): Promise<void>;
  select(id: number, opts?: { seek?: boolean }): void;
  addPlaceholder(name: string, imageUrl: string, logical: number): number;
  resolvePlaceholder(tempId: number, shotId: number | null): Promise<void>;
  captureTagIds(): number[];
  tagKey(n: number): void;
  dispose(): void;
  /** Drops the selection (the detail panel's close button). */
  clearSelection(): void;
  /** Moves the chosen focus by a number of entries (wheel over the strip or the navigator). */
  moveFocus(steps: number): void;
  setCollapsed(collapsed: boolean): void;
  /** Deletes a shot (file and record) and takes it out of the strip; refused in presentation mode. */
  remove(id: number): Promise<void>;
  setFeatured(id: number, featured: boolean): void;
  setFocusNote(id: number, purpose: string, note: string): void;
  /** A chip of the tag bar or the detail panel without a selection: toggles a sticky tag. */
  toggleSticky(tagId: number): void;
  /** A thumbnail failed to load: asks the core for missing thumbnails (at most twice per player). */
  thumbFailed(): void;
  refreshAnnotations(): Promise<void>;
  /** Jumps to the shot's logical time without selecting it. */
  seek(id: number): void;
  /** Opens the shot in the viewer window; a failure becomes a notice. */
  openViewer(id: number): void;
}

export interface StripDeps {
  onSeek(logical: number): void;
  notify(text: string): void;
  /** True while the fullscreen or immersive view is on (selecting then leaves the strip closed). */
  isFullView?(): boolean;
}

export const PLACEHOLDER_MS = 20_000;
const MAX_THUMB_RETRIES = 2;

const offsetsKey = (m: Map<string, number>) => [...m].map(([k, v]) => `${k}\u0000${v}`).join('\u0001');

export function createStripStore(deps: StripDeps): StripStore {
  const listeners = new Set<() => void>();
  let playback: StripPlayback = { projectId: '', video: null, currentFilePath: '', logicalTime: 0, imageSet: false, fileOffsets: new Map() };
  let shots: Shot[] = [];
  let placeholders: StripEntry[] = [];
  const placeholderTimers = new Map<number, ReturnType<typeof setTimeout>>();
  let selectedId: number | null = null;
  let selectedAt = 0;
  let chosenFocus: number | null = null;
  let collapsed = false;
  let items: ReadonlyMap<number, AnnotationItem[]> = new Map();
  let presets = new Map<string, number[]>();
  let tagVersion = 0;
  let loaded = false;
  let generation = 0;
  let disposed = false;
  const repaired = new Set<string>();
  const backfilled = new Set<string>();
  const imageSetsTried = new Set<string>();
  let thumbRetries = 0;
  let entries: StripEntry[] = [];
  let logicals: number[] = [];
  let sticky: number[] = [];
  let marksOf: { entries: StripEntry[]; marks: SeekMark[] } = { entries: [], marks: [] };
  let snapshot: StripSnapshot = makeSnapshot();

  const videoId = () => playback.video?.id ?? '';

  function entryContext(): EntryContext {
    const project = currentProject();
    const fileById = new Map<number, string>();
    const projectFiles: string[] = [];
    const videos = playback.video ? [playback.video, ...project.videos] : project.videos;
    for (const v of videos) {
      for (const [path, id] of Object.entries(v.fileIds)) if (!fileById.has(id)) fileById.set(id, path);
      projectFiles.push(...v.files);
    }
    return { caseDir: openCaseDir(), fileById, projectFiles, fileOffsets: playback.fileOffsets };
  }

  function rebuildEntries(): void {
    const ctx = entryContext();
    const stored = shots.map((s) => buildEntry(s, ctx));
    const names = new Set(stored.map((e) => e.name));
    placeholders = placeholders.filter((p) => !names.has(p.name));
    entries = sortEntries([...stored, ...placeholders]);
    logicals = entries.map((e) => e.logical);
  }

  function focusIdNow(): number | null {
    if (chosenFocus !== null && entries.some((e) => e.id === chosenFocus)) return chosenFocus;
    const i = nearestIndex(logicals, playback.logicalTime);
    return i < 0 ? null : entries[i].id;
  }

  function marks(): SeekMark[] {
    if (marksOf.entries !== entries) {
      marksOf = { entries, marks: entries.map((e) => ({ id: e.id, time: e.logical, videoName: e.videoName, name: e.name })) };
    }
    return marksOf.marks;
  }

  function makeSnapshot(): StripSnapshot {
    const vid = playback.video?.id ?? '';
    return {
      entries,
      selectedId,
      focusId: focusIdNow(),
      marks: marks(),
      items,
      collapsed,
      imageSet: playback.imageSet,
      projectId: playback.projectId,
      videoId: vid,
      presetIds: presets.get(vid) ?? [],
      stickyIds: sticky,
      tagVersion,
      loaded,
    };
  }

  function emit(): void {
    if (disposed) return;
    snapshot = makeSnapshot();
    listeners.forEach((fn) => fn());
  }

  // ----- loading -----

  async function loadTagState(projectId: string): Promise<void> {
    setTagProject(projectId);
    const caseDir = openCaseDir();
    await Promise.all([
      ignoreFailure(loadTags(caseDir), 'the strip shows the tags it has'),
      ignoreFailure(loadTagLinks([projectId]), 'the strip shows the tag links it has'),
      api.videoCategories(projectId).then(
        (pairs) => {
          const next = new Map<string, number[]>();
          for (const [vid, tag] of pairs) next.set(vid, [...(next.get(vid) ?? []), tag]);
          presets = next;
        },
        () => {},
      ),
    ]);
    emit();
  }

  async function refreshAnnotations(): Promise<void> {
    const projectId = playback.projectId;
    if (!projectId) return;
    try {
      const rows = await api.shotAnnotationsAll(projectId);
      if (projectId !== playback.projectId) return;
      items = itemsByShot(rows);
      emit();
    } catch {
      // The map stays as it was.
    }
  }

  /** Makes one shot per image of an image set that has none; answers whether any was made. */
  async function makeImageSetShots(video: VideoView): Promise<boolean> {
    let made = false;
    for (const [index, path] of video.files.entries()) {
      let fileId: number | null = video.fileIds[path] ?? null;
      if (!fileId) fileId = await api.videoFileIdByPath(path).then((v) => (v !== null && v > 0 ? v : null), () => null);
      if (!fileId) continue;
      const shot = newShotRecord({ fileId, relPath: caseRelativePath(path), thumbRelPath: null, name: lastComponent(path), timeSecs: index, logicalTime: index, videoId: video.id });
      try {
        await api.shotUpsert(shot);
        made = true;
      } catch (e) {
        console.warn('[imgset] 补建截图失败', e);
      }
    }
    return made;
  }

  /** The follow-up work of a load; answers whether the strip must be read again. */
  async function afterLoad(list: Shot[]): Promise<boolean> {
    const video = playback.video;
    if (!video) return false;
    if (playback.imageSet && video.id && list.length === 0 && !imageSetsTried.has(video.id) && !isPresenting()) {
      imageSetsTried.add(video.id);
      const fixed = await api.shotRepairRelPaths(video.id).then((n) => Number(n) > 0, () => false);
      if (fixed) return true;
      return makeImageSetShots(video);
    }
    if (video.id && !repaired.has(video.id) && list.some((s) => needsPathRepair(s.relPath))) {
      repaired.add(video.id);
      if (await api.shotRepairRelPaths(video.id).then((n) => Number(n) > 0, () => false)) return true;
    }
    if (video.id && !backfilled.has(video.id) && entries.some((e) => e.id > 0 && !e.thumbUrl)) {
      backfilled.add(video.id);
      if (await backfill()) return true;
    }
    return false;
  }

  const backfill = () => api.shotsBackfillThumbs(playback.projectId).then((n) => Number(n) > 0, () => false);

  async function reload(): Promise<void> {
    const mine = ++generation;
    const video = playback.video;
    if (!video?.id) {
      shots = [];
      loaded = true;
      rebuildEntries();
      emit();
      return;
    }
    let list: Shot[];
    try {
      list = await api.shotsListVideo(video.id);
    } catch {
      list = [];
    }
    if (mine !== generation || disposed) return;
    shots = list;
    loaded = true;
    const wasSelected = selectedId;
    rebuildEntries();
    if (wasSelected !== null && !entries.some((e) => e.id === wasSelected)) selectedId = null;
    emit();
    if (await afterLoad(shots)) {
      if (mine === generation) await reload();
    }
  }

  // ----- playback -----

  function setPlayback(p: StripPlayback): void {
    const projectChanged = p.projectId !== playback.projectId;
    const videoChanged = projectChanged || (p.video?.id ?? '') !== videoId() || (p.video?.path ?? '') !== (playback.video?.path ?? '');
    const offsetsChanged = offsetsKey(p.fileOffsets) !== offsetsKey(playback.fileOffsets);
    const moved = p.logicalTime !== playback.logicalTime || p.currentFilePath !== playback.currentFilePath || p.imageSet !== playback.imageSet;
    playback = { ...p, fileOffsets: new Map(p.fileOffsets) };
    if (projectChanged) {
      sticky = p.projectId ? stickyTags(p.projectId) : [];
      items = new Map();
      presets = new Map();
      if (p.projectId) {
        void loadTagState(p.projectId);
        void refreshAnnotations();
      }
    }
    if (videoChanged) {
      generation++;
      shots = [];
      placeholders = [];
      selectedId = null;
      chosenFocus = null;
      loaded = false;
      entries = [];
      logicals = [];
      emit();
      void reload();
      return;
    }
    if (offsetsChanged) {
      rebuildEntries();
      emit();
      return;
    }
    if (!moved) return;
    dropIfMovedAway();
    // A time change alone is announced only when it changed what the snapshot shows.
    if (selectedId !== snapshot.selectedId || focusIdNow() !== snapshot.focusId || p.imageSet !== snapshot.imageSet) emit();
  }

  function dropIfMovedAway(): void {
    if (selectedId === null) return;
    const entry = entries.find((e) => e.id === selectedId);
    if (!entry) return;
    const drop = shouldDropSelection({
      name: entry.name,
      shotTime: entry.logical,
      playbackTime: playback.logicalTime,
      currentFileStem: stemOf(lastComponent(playback.currentFilePath)),
      msSinceSelect: Date.now() - selectedAt,
      imageSet: playback.imageSet,
    });
    if (drop) selectedId = null;
  }

  // ----- selection and focus -----

  function select(id: number, opts: { seek?: boolean } = {}): void {
    const entry = entries.find((e) => e.id === id);
    selectedId = id;
    selectedAt = Date.now();
    chosenFocus = id;
    if (!deps.isFullView?.()) collapsed = false;
    emit();
    if (opts.seek && entry) deps.onSeek(entry.logical);
  }

  function moveFocus(steps: number): void {
    if (!entries.length || steps === 0) return;
    const current = focusIdNow();
    const at = Math.max(0, entries.findIndex((e) => e.id === current));
    const next = Math.min(entries.length - 1, Math.max(0, at + steps));
    chosenFocus = entries[next].id;
    emit();
  }

  // ----- placeholders -----

  function addPlaceholder(name: string, imageUrl: string, logical: number): number {
    let id = -Date.now();
    while (entries.some((e) => e.id === id)) id--;
    const at = name.lastIndexOf('@');
    placeholders.push({
      id, name, time: shotTime(null, name), logical, videoName: at > 0 ? name.slice(0, at) : '', imageUrl,
      absPath: '', relPath: '', thumbRelPath: null, thumbUrl: null, featured: 0, focusPurpose: '', focusNote: '',
    });
    placeholderTimers.set(id, setTimeout(() => dropPlaceholder(id), PLACEHOLDER_MS));
    rebuildEntries();
    emit();
    return id;
  }

  function dropPlaceholder(id: number): void {
    clearTimeout(placeholderTimers.get(id));
    placeholderTimers.delete(id);
    const before = placeholders.length;
    placeholders = placeholders.filter((p) => p.id !== id);
    if (placeholders.length === before) return;
    if (selectedId === id) selectedId = null;
    rebuildEntries();
    emit();
  }

  async function resolvePlaceholder(tempId: number, shotId: number | null): Promise<void> {
    if (shotId === null) return;
    const wasSelected = selectedId === tempId;
    await reload();
    dropPlaceholder(tempId);
    if (entries.some((e) => e.id === shotId)) {
      if (wasSelected || selectedId === null) select(shotId);
    }
  }

  // ----- tags -----

  function captureTagIds(): number[] {
    const ids = [...(playback.projectId ? stickyTags(playback.projectId) : []), ...(presets.get(videoId()) ?? [])];
    return [...new Set(ids)];
  }

  function tagKey(n: number): void {
    if (editGuard() === 'blocked') return;
    const tag = tagForKey(n);
    if (!tag) return;
    if ((presets.get(videoId()) ?? []).includes(tag.id)) {
      deps.notify(t('player.tagbar.locked'));
      return;
    }
    if (selectedId !== null) {
      if (selectedId < 0) return;
      const on = shotTagSet(selectedId).tagIds.includes(tag.id);
      void ignoreFailure(applyTags([selectedId], on ? [] : [tag.id], on ? [tag.id] : []), 'the tag store keeps the tags as they were');
      return;
    }
    if (playback.projectId) toggleStickyTag(playback.projectId, tag.id);
  }

  function toggleSticky(tagId: number): void {
    if (editGuard() === 'blocked') return;
    if ((presets.get(videoId()) ?? []).includes(tagId)) {
      deps.notify(t('player.tagbar.locked'));
      return;
    }
    if (playback.projectId) toggleStickyTag(playback.projectId, tagId);
  }

  // ----- changes of one shot -----

  function patchEntry(id: number, patch: Partial<Shot>): void {
    shots = shots.map((s) => (s.id === id ? { ...s, ...patch } : s));
    rebuildEntries();
    emit();
  }

  function setFeatured(id: number, featured: boolean): void {
    if (editGuard() === 'blocked') return;
    patchEntry(id, { featured: featured ? 1 : 0 });
    void ignoreFailure(api.shotSetFeatured(id, featured), 'the mark shows again as stored on the next load');
  }

  function setFocusNote(id: number, purpose: string, note: string): void {
    if (editGuard() === 'blocked') return;
    patchEntry(id, { focusPurpose: purpose, focusNote: note });
    void ignoreFailure(api.shotSetFocus(id, purpose, note), 'the focus shows again as stored on the next load');
  }

  async function remove(id: number): Promise<void> {
    if (editGuard() === 'blocked') return;
    const entry = entries.find((e) => e.id === id);
    if (!entry) return;
    if (id < 0) {
      dropPlaceholder(id);
      return;
    }
    shots = shots.filter((s) => s.id !== id);
    if (selectedId === id) selectedId = null;
    if (chosenFocus === id) chosenFocus = null;
    rebuildEntries();
    emit();
    try {
      await deleteShot(entry.absPath, caseRelativePath(entry.relPath));
    } catch {
      return;
    }
    deps.notify(t('player.notice.shot.deleted', { name: entry.name }));
  }

  function thumbFailed(): void {
    if (thumbRetries >= MAX_THUMB_RETRIES || !playback.projectId) return;
    thumbRetries++;
    void backfill().then((made) => (made ? reload() : undefined));
  }

  // ----- page events -----

  const stops = [
    onPageEvent(PAGE_EVENTS.shots, () => void reload()),
    onPageEvent(PAGE_EVENTS.tags, () => {
      tagVersion++;
      sticky = playback.projectId ? stickyTags(playback.projectId) : [];
      emit();
    }),
  ];
  const onFocus = () => void refreshAnnotations();
  window.addEventListener('focus', onFocus);

  return {
    subscribe(fn) {
      listeners.add(fn);
      return () => listeners.delete(fn);
    },
    getSnapshot: () => snapshot,
    setPlayback,
    reload,
    select,
    addPlaceholder,
    resolvePlaceholder,
    captureTagIds,
    tagKey,
    dispose() {
      disposed = true;
      generation++;
      stops.forEach((stop) => stop());
      window.removeEventListener('focus', onFocus);
      placeholderTimers.forEach((timer) => clearTimeout(timer));
      placeholderTimers.clear();
      listeners.clear();
    },
    clearSelection() {
      selectedId = null;
      emit();
    },
    moveFocus,
    setCollapsed(next) {
      collapsed = next;
      emit();
    },
    remove,
    setFeatured,
    setFocusNote,
    toggleSticky,
    thumbFailed,
    refreshAnnotations,
    seek(id) {
      const entry = entries.find((e) => e.id === id);
      if (entry) deps.onSeek(entry.logical);
    },
    openViewer(id) {
      if (id <= 0 || !playback.projectId) return;
      openShotViewer(playback.projectId, id).catch((e) => deps.notify(errorMessage(e)));
    },
  };
}
