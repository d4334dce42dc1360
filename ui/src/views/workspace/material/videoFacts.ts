// What a video row shows of its files: the label, the total duration, the playable-copy state and
// the shown hash.
import type { VideoView } from '../../../stores/caseStore';
import { baseNameOf } from './materialFiles';

export const videoLabel = (v: VideoView) => v.name.trim() || baseNameOf(v.path);

/** The sum of the files' durations in seconds. */
export function totalDuration(v: VideoView): number {
  return v.files.reduce(
    (sum, f) => sum + (typeof v.filesMeta[f]?.duration === 'number' ? (v.filesMeta[f].duration as number) : 0),
    0,
  );
}

/** How many files have a playable copy, of how many. */
export function transcodedCount(v: VideoView): { done: number; total: number } {
  return { done: v.files.filter((f) => !!v.filesMeta[f]?.transcodedPath).length, total: v.files.length };
}

export const shortHash = (hash: string) => `${hash.slice(0, 16)}…`;
