// The shot strip of one player: the strip model in a store, and the effects around it. The player
// feeds it the playback with `setPlayback`; the store loads the video's shots (with their
// follow-ups), the capture tags and the annotations, keeps the placeholders' timers, and sends the
// changes of a shot to the core. Views read the model with `useStrip` (or `get`).
import { api } from '../../../../api/commands';
import { errorMessage } from '../../../../api/appError';
import { ignoreFailure } from '../../../../api/ignoreFailure';
import type { Shot } from '../../../../api/records';
import { itemsByShot } from '../../../../annotations/items';
import { onPageEvent, PAGE_EVENTS } from '../../../../events/pageEvents';
import { t } from '../../../../i18n/translate';
import { editGuard } from '../../../../shell/presentation';
import { createStore, type Store } from '../../../../stores/createStore';
import { currentProject, openCaseDir, caseRelativePath } from '../../../../stores/caseStore';
import { applyTags, shotTagSet, stickyTags, tagForKey, toggleStickyTag } from '../../../../stores/tagStore';
import { deleteShot, openShotViewer } from '../../../shots/shotActions';
import { backfillThumbs, createFollowUps, listShots, loadTagState } from './stripLoading';
import { entryContext } from './stripEntries';
import * as model from './stripModel';
import { captureTags, tagKeyAction } from './stripTags';
import type { StripModel, StripPlayback } from './stripModel';

export type { StripEntry } from './stripEntries';
export type { SeekMark, StripModel, StripPlayback, StripSnapshot } from './stripModel';

export interface StripStore extends Pick<Store<StripModel>, 'get' | 'subscribe'> {
  setPlayback(p: StripPlayback): void;
  reload(): Promise<void>;
  select(id: number, opts?: { seek?: boolean }): void;
  /** A shot being stored: its picture, and its thumbnail when one was written (the cell shows that). */
  addPlaceholder(name: string, imageUrl: string, logical: number, thumbUrl?: string | null): number;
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

export function createStripStore(deps: StripDeps): StripStore {
  const store = createStore<StripModel>(model.emptyStrip());
  const placeholderTimers = new Map<number, ReturnType<typeof setTimeout>>();
  const afterLoad = createFollowUps();
  let generation = 0;
  let disposed = false;
  let thumbRetries = 0;

  const get = store.get;
  const change = (next: (m: StripModel) => StripModel) => {
    if (!disposed) store.update(next);
  };
  /** The entry context of the moment: the case's current project and folder. */
  const ctx = (p = get().playback) => entryContext(currentProject(), openCaseDir(), p.video, p.fileOffsets);
  const locked = () => deps.notify(t('player.tagbar.locked'));

  // ----- loading -----

  async function refreshAnnotations(): Promise<void> {
    const projectId = get().playback.projectId;
    if (!projectId) return;
    try {
      const rows = await api.shotAnnotationsAll(projectId);
      if (projectId !== get().playback.projectId) return;
      change((m) => ({ ...m, items: itemsByShot(rows) }));
    } catch {
      // The map stays as it was.
    }
  }

  async function reload(): Promise<void> {
    const mine = ++generation;
    const video = get().playback.video;
    if (!video?.id) {
      change((m) => model.rebuild({ ...m, loaded: true }, ctx(), []));
      return;
    }
    const shots = await listShots(video.id);
    if (mine !== generation || disposed) return;
    change((m) => model.loaded(m, shots, ctx()));
    const m = get();
    if (!m.playback.video) return;
    const again = await afterLoad({
      video: m.playback.video,
      projectId: m.playback.projectId,
      imageSet: m.playback.imageSet,
      shots: m.shots,
      entries: m.entries,
    });
    if (again && mine === generation) await reload();
  }

  // ----- playback -----

  function setPlayback(p: StripPlayback): void {
    const playback = { ...p, fileOffsets: new Map(p.fileOffsets) };
    const kind = model.playbackChange(get().playback, playback);
    if (kind === 'project' || kind === 'video') {
      generation++;
      const sticky = playback.projectId ? stickyTags(playback.projectId) : [];
      change((m) => model.forVideo(kind === 'project' ? model.forProject(m, sticky) : m, playback));
      if (kind === 'project' && playback.projectId) {
        void loadTagState(playback.projectId, (presets) => change((m) => ({ ...m, presets })));
        void refreshAnnotations();
      }
      void reload();
    } else if (kind === 'offsets') {
      change((m) => model.rebuild({ ...m, playback }, ctx(playback)));
    } else if (kind === 'moved') {
      change((m) => model.moved(m, playback, Date.now()));
    } else {
      change((m) => ({ ...m, playback }));
    }
  }

  // ----- selection -----

  function select(id: number, opts: { seek?: boolean } = {}): void {
    const entry = model.entryOf(get(), id);
    change((m) => model.select(m, id, Date.now(), !!deps.isFullView?.()));
    if (opts.seek && entry) deps.onSeek(entry.logical);
  }

  // ----- placeholders -----

  function addPlaceholder(name: string, imageUrl: string, logical: number, thumbUrl: string | null = null): number {
    const id = model.placeholderId(get(), Date.now());
    change((m) => model.addPlaceholder(m, model.placeholderEntry(id, name, imageUrl, logical, thumbUrl), ctx()));
    placeholderTimers.set(
      id,
      setTimeout(() => dropPlaceholder(id), PLACEHOLDER_MS),
    );
    return id;
  }

  function dropPlaceholder(id: number): void {
    clearTimeout(placeholderTimers.get(id));
    placeholderTimers.delete(id);
    change((m) => model.dropPlaceholder(m, id, ctx()));
  }

  async function resolvePlaceholder(tempId: number, shotId: number | null): Promise<void> {
    if (shotId === null) return;
    const wasSelected = get().selectedId === tempId;
    await reload();
    dropPlaceholder(tempId);
    const m = get();
    if (model.entryOf(m, shotId) && (wasSelected || m.selectedId === null)) select(shotId);
  }

  // ----- tags -----

  const captureTagIds = () => {
    const { playback } = get();
    return captureTags(playback.projectId ? stickyTags(playback.projectId) : [], model.presetIdsOf(get()));
  };

  function tagKey(n: number): void {
    if (editGuard() === 'blocked') return;
    const tag = tagForKey(n);
    if (!tag) return;
    const action = tagKeyAction(get(), tag.id, (shotId) => shotTagSet(shotId).tagIds.includes(tag.id));
    if (action.kind === 'locked') locked();
    else if (action.kind === 'shot')
      void ignoreFailure(
        applyTags([action.shotId], action.on ? [] : [tag.id], action.on ? [tag.id] : []),
        'the tag store keeps the tags as they were',
      );
    else if (action.kind === 'sticky' && get().playback.projectId) toggleStickyTag(get().playback.projectId, tag.id);
  }

  function toggleSticky(tagId: number): void {
    if (editGuard() === 'blocked') return;
    if (model.presetIdsOf(get()).includes(tagId)) return locked();
    const projectId = get().playback.projectId;
    if (projectId) toggleStickyTag(projectId, tagId);
  }

  // ----- changes of one shot -----

  const patchShot = (id: number, patch: Partial<Shot>) => change((m) => model.patchShot(m, id, patch, ctx()));

  function setFeatured(id: number, featured: boolean): void {
    if (editGuard() === 'blocked') return;
    patchShot(id, { featured: featured ? 1 : 0 });
    void ignoreFailure(api.shotSetFeatured(id, featured), 'the mark shows again as stored on the next load');
  }

  function setFocusNote(id: number, purpose: string, note: string): void {
    if (editGuard() === 'blocked') return;
    patchShot(id, { focusPurpose: purpose, focusNote: note });
    void ignoreFailure(api.shotSetFocus(id, purpose, note), 'the focus shows again as stored on the next load');
  }

  async function remove(id: number): Promise<void> {
    if (editGuard() === 'blocked') return;
    const entry = model.entryOf(get(), id);
    if (!entry) return;
    if (id < 0) return dropPlaceholder(id);
    change((m) => model.removeShot(m, id, ctx()));
    try {
      await deleteShot(entry.absPath, caseRelativePath(entry.relPath));
    } catch {
      return;
    }
    deps.notify(t('player.notice.shot.deleted', { name: entry.name }));
  }

  function thumbFailed(): void {
    const projectId = get().playback.projectId;
    if (thumbRetries >= MAX_THUMB_RETRIES || !projectId) return;
    thumbRetries++;
    void backfillThumbs(projectId).then((made) => (made ? reload() : undefined));
  }

  // ----- page events -----

  const stops = [
    onPageEvent(PAGE_EVENTS.shots, () => void reload()),
    onPageEvent(PAGE_EVENTS.tags, () => {
      const projectId = get().playback.projectId;
      change((m) => ({ ...m, tagVersion: m.tagVersion + 1, stickyIds: projectId ? stickyTags(projectId) : [] }));
    }),
  ];
  const onFocus = () => void refreshAnnotations();
  window.addEventListener('focus', onFocus);

  return {
    get,
    subscribe: store.subscribe,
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
    },
    clearSelection: () => change(model.clearSelection),
    moveFocus: (steps) => change((m) => model.moveFocus(m, steps)),
    setCollapsed: (collapsed) => change((m) => ({ ...m, collapsed })),
    remove,
    setFeatured,
    setFocusNote,
    toggleSticky,
    thumbFailed,
    refreshAnnotations,
    seek(id) {
      const entry = model.entryOf(get(), id);
      if (entry) deps.onSeek(entry.logical);
    },
    openViewer(id) {
      const projectId = get().playback.projectId;
      if (id <= 0 || !projectId) return;
      openShotViewer(projectId, id).catch((e) => deps.notify(errorMessage(e)));
    },
  };
}
