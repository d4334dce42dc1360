// The tag store of the workspace: the case's tags, the tag links of the current project's shots and
// the sticky tags per project, in the page's store primitive (React reads it with `useTagState`).
// Every change counts up `version` and announces `qorvex:tags` with kind "tags" or "links". The
// tags' shot counts are read again after every change of links and every `qorvex:shots`, so that
// every view that counts shots per tag shows the same numbers.
import { api } from '../api/commands';
import type { ShotTagSet, Tag, TagApplyResult } from '../api/records';
import { ignoreFailure } from '../api/ignoreFailure';
import { emitPageEvent, onPageEvent, PAGE_EVENTS } from '../events/pageEvents';
import { readJson, writeJson } from '../platform/localStore';
import { demoBlocked, isPresenting } from '../shell/presentation';
import { createStore } from './createStore';

export interface TagState {
  tags: Tag[];
  /** The key (case folder or id) the cached list belongs to. */
  tagsKey: string | null;
  /** Shot id -> its tag set; null until loaded. */
  links: ReadonlyMap<number, ShotTagSet> | null;
  /** The sorted, comma-joined project ids the links were loaded for. */
  linksKey: string | null;
  /** The project whose links `applyTags` reloads when no map is loaded. */
  tagProject: string;
  /** Counts every announced change, so that readers of links or sticky tags know to look again. */
  version: number;
}

const EMPTY: TagState = { tags: [], tagsKey: null, links: null, linksKey: null, tagProject: '', version: 0 };

export const tagStore = createStore<TagState>(EMPTY);

/** Stores a change and announces it. */
function commit(kind: 'tags' | 'links', change: Partial<TagState>): void {
  tagStore.update((s) => ({ ...s, ...change, version: s.version + 1 }));
  emitPageEvent(PAGE_EVENTS.tags, { kind });
}

export async function loadTags(key: string, force = false): Promise<Tag[]> {
  const s = tagStore.get();
  if (!force && key === s.tagsKey && s.tags.length > 0) return s.tags;
  const tags = await api.tagList();
  commit('tags', { tags, tagsKey: key });
  return tags;
}

/** Reads the loaded tag list again (with its shot counts); nothing while no list is loaded. */
export function refreshTagCounts(): Promise<unknown> {
  const key = tagStore.get().tagsKey;
  if (key === null) return Promise.resolve();
  return ignoreFailure(loadTags(key, true), 'the counts are read again at the next change');
}

if (typeof window !== 'undefined') onPageEvent(PAGE_EVENTS.shots, () => void refreshTagCounts());

export const cachedTags = (): Tag[] => tagStore.get().tags;

export function tagForKey(n: number): Tag | undefined {
  const { tags } = tagStore.get();
  return tags.find((t) => t.shortcut === n) ?? tags[n - 1];
}

export async function loadTagLinks(projectIds: string[], force = false): Promise<void> {
  const key = [...projectIds].sort().join(',');
  const s = tagStore.get();
  if (!force && s.links && key === s.linksKey) return;
  const reply = await api.shotTagsMap(projectIds);
  commit('links', { links: new Map((reply?.links ?? []).map((l) => [l.shotId, l])), linksKey: key });
}

export function shotTagSet(shotId: number): ShotTagSet {
  return tagStore.get().links?.get(shotId) ?? { shotId, tagIds: [], primaryTagId: null };
}

export function setTagProject(projectId: string): void {
  tagStore.update((s) => (s.tagProject === projectId ? s : { ...s, tagProject: projectId }));
}

/** Applies a change to one cached set: add, then remove; the primary stays while linked. */
export function applyToSet(set: ShotTagSet, addIds: number[], removeIds: number[]): ShotTagSet {
  const ids = [...set.tagIds];
  for (const id of addIds) if (!ids.includes(id)) ids.push(id);
  const kept = ids.filter((id) => !removeIds.includes(id));
  const primary = set.primaryTagId !== null && kept.includes(set.primaryTagId) ? set.primaryTagId : (kept[0] ?? null);
  return { shotId: set.shotId, tagIds: kept, primaryTagId: primary };
}

export async function applyTags(shotIds: number[], addIds: number[], removeIds: number[]): Promise<TagApplyResult> {
  if (isPresenting()) throw demoBlocked();
  const result = await api.shotTagsApply(shotIds, addIds, removeIds);
  const { links, tagProject } = tagStore.get();
  if (links) {
    const next = new Map(links);
    for (const id of shotIds) next.set(id, applyToSet(next.get(id) ?? shotTagSet(id), addIds, removeIds));
    commit('links', { links: next });
  } else if (tagProject) {
    await loadTagLinks([tagProject], true);
  }
  void refreshTagCounts();
  return result;
}

export async function createTag(
  name: string,
  nameLong: string,
  color?: string,
  shortcut?: number | null,
): Promise<Tag> {
  const tag = await api.tagCreate(name, nameLong, color ?? null, shortcut ?? null);
  await loadTags(tagStore.get().tagsKey ?? '', true);
  return tag;
}

export async function updateTag(id: number, patch: Partial<Tag>): Promise<Tag> {
  const tag = await api.tagUpdate(id, patch);
  await loadTags(tagStore.get().tagsKey ?? '', true);
  return tag;
}

export async function deleteTag(id: number): Promise<unknown> {
  const reply = await api.tagDelete(id);
  await loadTags(tagStore.get().tagsKey ?? '', true);
  const { tagProject } = tagStore.get();
  if (tagProject) await loadTagLinks([tagProject], true);
  return reply;
}

const stickyKey = (projectId: string) => `qorvex.tags.sticky.${projectId}`;

export function stickyTags(projectId: string): number[] {
  const raw = readJson(stickyKey(projectId));
  return Array.isArray(raw) ? raw.filter((v): v is number => typeof v === 'number') : [];
}

export function toggleStickyTag(projectId: string, tagId: number): number[] {
  const list = stickyTags(projectId);
  const next = list.includes(tagId) ? list.filter((id) => id !== tagId) : [...list, tagId];
  writeJson(stickyKey(projectId), next);
  commit('tags', {});
  return next;
}

/** Forgets every cached list; the case store calls it when a case is unloaded. */
export function resetTagStore(): void {
  tagStore.set(EMPTY);
}
