// The order of a project's videos: selected videos moved one step as a block, a dragged row put
// at another row's place, and the sorted orders by creation time and by file name.
import type { VideoView } from '../../../stores/caseStore';
import { lastComponent } from '../../../stores/casePaths';

/**
 * Moves the selected ids one step as a block, keeping their relative order: up places the block
 * before the unselected id that preceded the first of them, down after the one that followed the
 * last of them. With no such neighbour the block goes to the start (up) or the end (down).
 */
export function moveSelected<T>(ids: readonly T[], selected: ReadonlySet<T>, dir: 'up' | 'down'): T[] {
  const block = ids.filter((id) => selected.has(id));
  if (block.length === 0) return [...ids];
  const rest = ids.filter((id) => !selected.has(id));
  if (dir === 'up') {
    const first = ids.indexOf(block[0]);
    const before = [...ids.slice(0, first)].reverse().find((id) => !selected.has(id));
    const at = before === undefined ? 0 : rest.indexOf(before);
    return [...rest.slice(0, at), ...block, ...rest.slice(at)];
  }
  const last = ids.indexOf(block[block.length - 1]);
  const after = ids.slice(last + 1).find((id) => !selected.has(id));
  const at = after === undefined ? rest.length : rest.indexOf(after) + 1;
  return [...rest.slice(0, at), ...block, ...rest.slice(at)];
}

/** The list with the item at `from` taken out and put at index `to`. */
export function moveTo<T>(items: readonly T[], from: number, to: number): T[] {
  const next = [...items];
  if (from < 0 || from >= next.length || to < 0 || to >= next.length) return next;
  const [moved] = next.splice(from, 1);
  next.splice(to, 0, moved);
  return next;
}

export const sameOrder = <T>(a: readonly T[], b: readonly T[]) =>
  a.length === b.length && a.every((v, i) => v === b[i]);

export type SortBy = 'manual' | 'created' | 'name';

/** The videos sorted by creation time (missing as 0) or by file name, times the direction. */
export function sortVideos(videos: readonly VideoView[], by: SortBy, dir: number, lang: string): VideoView[] {
  if (by === 'manual') return [...videos];
  const sign = dir < 0 ? -1 : 1;
  if (by === 'created') return [...videos].sort((a, b) => ((a.createdMs ?? 0) - (b.createdMs ?? 0)) * sign);
  const collator = new Intl.Collator(lang.startsWith('zh') ? 'zh' : undefined, { numeric: true });
  return [...videos].sort((a, b) => collator.compare(lastComponent(a.path), lastComponent(b.path)) * sign);
}
