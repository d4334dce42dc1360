// The strip's tags as decisions: the preset categories of each video, the tags a capture
// receives, and what a tag key does (a locked preset, a toggle on the selected shot, or a sticky tag).
import { presetIdsOf, type StripModel } from './stripModel';

/** Preset categories by video from the pairs [videoId, tagId] of `video_categories`. */
export function presetMap(pairs: Array<[videoId: string, tagId: number]>): Map<string, number[]> {
  const next = new Map<string, number[]>();
  for (const [vid, tag] of pairs) next.set(vid, [...(next.get(vid) ?? []), tag]);
  return next;
}

/** The tags a capture receives: the sticky tags, then the video's presets, without repeats. */
export const captureTags = (sticky: number[], presetIds: number[]): number[] => [...new Set([...sticky, ...presetIds])];

export type TagKeyAction =
  { kind: 'locked' } | { kind: 'none' } | { kind: 'sticky' } | { kind: 'shot'; shotId: number; on: boolean };

/**
 * What a tag key (or a chip) does: a preset category is locked; with a stored shot selected the tag
 * is toggled on it (`on` says whether the shot has it now); a placeholder takes nothing; else the
 * sticky tag is toggled.
 */
export function tagKeyAction(m: StripModel, tagId: number, shotHas: (shotId: number) => boolean): TagKeyAction {
  if (presetIdsOf(m).includes(tagId)) return { kind: 'locked' };
  if (m.selectedId === null) return { kind: 'sticky' };
  if (m.selectedId < 0) return { kind: 'none' };
  return { kind: 'shot', shotId: m.selectedId, on: shotHas(m.selectedId) };
}
