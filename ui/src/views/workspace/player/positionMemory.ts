// Each video's remembered position: where a video starts from it (a logical time, which on a
// seamless sequence names a file and a time in it), where a switch starts, and the value to store.
import type { VideoView } from '../../../stores/projectView';
import { logicalOf } from './playerMotion';
import type { PlayerSnapshot } from './playerState';
import { buildTimeline, fileDurations, locate } from './timeline';

export interface Start {
  file: string;
  at: number;
}

/** Where a video starts from its stored position: a logical time on a seamless sequence. */
export function storedStart(video: VideoView, fallbackFile: string, measured: ReadonlyMap<string, number>): Start {
  const tl = buildTimeline(
    fileDurations({
      files: video.files,
      currentPath: '',
      elementDuration: 0,
      measured,
      stored: (p) => video.filesMeta[p]?.duration,
    }),
  );
  if (tl.seamless) {
    const spot = locate(tl, video.position);
    return { file: video.files[spot.index], at: spot.local };
  }
  return { file: fallbackFile, at: video.position };
}

/**
 * Where selecting `path` starts: the time asked for; else, for another video with a stored position,
 * that position; else the file's start.
 */
export function selectStart(s: PlayerSnapshot, video: VideoView | null, path: string, at: number | undefined): Start {
  const sameVideo = !!video && !!s.video && video.id === s.video.id && video.path === s.video.path;
  if (at === undefined && video && video.position > 0 && !sameVideo) return storedStart(video, path, s.measured);
  return { file: path, at: at ?? 0 };
}

/** The position to store for the element at `time`: positive and not already stored, else null. */
export function positionToStore(s: PlayerSnapshot, time: number): number | null {
  if (!s.currentPath || !s.video) return null;
  const value = logicalOf({ ...s, time });
  return value > 0 && Math.abs(value - s.video.position) > 1e-3 ? value : null;
}
