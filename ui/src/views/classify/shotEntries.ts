// What the shot grid and the shot list share: the shots they show with their annotations, tags,
// videos and selection; the per-shot fields of a card or a list row; and the virtualised rows.
import { useVirtualizer } from '@tanstack/react-virtual';
import { useEffect, useMemo, type RefObject } from 'react';
import type { Shot, Tag } from '../../api/records';
import type { AnnotationItem } from '../../annotations/items';
import type { ShotVideo } from './classifyModel';
import type { ShotActions } from './ShotBrowser';

/** The shots shown and what is known about each. */
export interface ShotSource {
  shots: Shot[];
  items: Map<number, AnnotationItem[]>;
  tags: Tag[];
  tagsOf: (id: number) => readonly number[];
  video: (s: Shot) => ShotVideo;
  selected: number[];
}

/** The fields a card and a list row take for one shot. */
export interface ShotEntry {
  shot: Shot;
  items: AnnotationItem[];
  tags: Tag[];
  videoName: string;
  selected: boolean;
  actions: ShotActions;
}

/** Builds a shot's entry, with its first `tagCount` tags that still exist. */
export function useShotEntries(
  { items, tags, tagsOf, video, selected }: ShotSource,
  actions: ShotActions,
): (shot: Shot, tagCount: number) => ShotEntry {
  const byId = useMemo(() => new Map(tags.map((tag) => [tag.id, tag])), [tags]);
  const chosen = new Set(selected);
  return (shot, tagCount) => ({
    shot,
    items: items.get(shot.id) ?? [],
    tags: tagsOf(shot.id)
      .slice(0, tagCount)
      .map((id) => byId.get(id))
      .filter((x): x is Tag => !!x),
    videoName: video(shot).name,
    selected: chosen.has(shot.id),
    actions,
  });
}

/** Virtualised rows of one height in the scroller, measured again when the height changes. */
export function useShotRows(
  scroller: RefObject<HTMLDivElement | null>,
  count: number,
  rowHeight: number,
  overscan: number,
) {
  const virtualizer = useVirtualizer({
    count,
    getScrollElement: () => scroller.current,
    estimateSize: () => rowHeight,
    overscan,
  });
  useEffect(() => virtualizer.measure(), [rowHeight, virtualizer]);
  return virtualizer;
}
