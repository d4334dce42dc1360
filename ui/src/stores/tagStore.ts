// The tag store of the workspace: the case's tags, the tag links of the current project's shots and
// the sticky tags per project. Changes announce `qorvex:tags` with kind "tags" or "links".
import { api } from '../api/commands';
import type { ShotTagSet, Tag, TagApplyResult } from '../api/records';
import { emitPageEvent, PAGE_EVENTS } from '../events/pageEvents';
import { readJson, writeJson } from '../platform/localStore';
import { demoBlocked, isPresenting } from '../shell/presentation';

let tags: Tag[] = [];
let tagsKey: string | null = null;
let links: Map<number, ShotTagSet> | null = null;
let linksKey: string | null = null;
let tagProject = '';

const announce = (kind: 'tags' | 'links') => emitPageEvent(PAGE_EVENTS.tags, { kind });

export async function loadTags(key: string, force = false): Promise<Tag[]> {
  if (!force && key === tagsKey && tags.length > 0) return tags;
  tags = await api.tagList();
  tagsKey = key;
  announce('tags');
  return tags;
}

export const cachedTags = (): Tag[] => tags;

export function tagForKey(n: number): Tag | undefined {
  return tags.find((t) => t.shortcut === n) ?? tags[n - 1];
}

export async function loadTagLinks(projectIds: string[], force = false): Promise<void> {
  const key = [...projectIds].sort().join(',');
  if (!force && links && key === linksKey) return;
  const reply = await api.shotTagsMap(projectIds);
  links = new Map((reply?.links ?? []).map((l) => [l.shotId, l]));
  linksKey = key;
  announce('links');
}

export function shotTagSet(shotId: number): ShotTagSet {
  return links?.get(shotId) ?? { shotId, tagIds: [], primaryTagId: null };
}

export function setTagProject(projectId: string): void {
  tagProject = projectId;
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
  if (links) {
    for (const id of shotIds) links.set(id, applyToSet(shotTagSet(id), addIds, removeIds));
    announce('links');
  } else if (tagProject) {
    await loadTagLinks([tagProject], true);
  }
  return result;
}

export async function createTag(name: string, nameLong: string, color?: string, shortcut?: number | null): Promise<Tag> {
  const tag = await api.tagCreate(name, nameLong, color ?? null, shortcut ?? null);
  await loadTags(tagsKey ?? '', true);
  return tag;
}

export async function updateTag(id: number, patch: Partial<Tag>): Promise<Tag> {
  const tag = await api.tagUpdate(id, patch);
  await loadTags(tagsKey ?? '', true);
  return tag;
}

export async function deleteTag(id: number): Promise<unknown> {
  const reply = await api.tagDelete(id);
  await loadTags(tagsKey ?? '', true);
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
  announce('tags');
  return next;
}

/** Forgets every cached list; the case store calls it when a case is unloaded. */
export function resetTagStore(): void {
  tags = [];
  tagsKey = null;
  links = null;
  linksKey = null;
  tagProject = '';
}
