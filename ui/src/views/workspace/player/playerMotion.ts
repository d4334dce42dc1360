// Where the player goes, read from its snapshot: the sequence timeline, the logical time, and the
// spot (file and local time) of a seek, a step, the clip's start or end, the next image of an
// image set and the file after an ended one. The controller applies what these answer.
import type { PlayerSnapshot } from './playerState';
import { stepSeconds } from './stepping';
import {
  buildTimeline,
  clipStart,
  fileDurations,
  frameStepSpot,
  locate,
  stepSpot,
  type Spot,
  type Timeline,
} from './timeline';

export function timelineOf(s: PlayerSnapshot): Timeline {
  const files = s.video?.files ?? [];
  return buildTimeline(
    fileDurations({
      files,
      currentPath: s.currentPath,
      elementDuration: s.duration,
      measured: s.measured,
      stored: (p) => s.video?.filesMeta[p]?.duration,
    }),
  );
}

/** The logical time of the snapshot: offset of the current file + element time when seamless. */
export function logicalOf(s: PlayerSnapshot, tl = timelineOf(s)): number {
  const i = s.video?.files.indexOf(s.currentPath) ?? -1;
  return tl.seamless && i >= 0 ? tl.offsets[i] + s.time : s.time;
}

export interface Place {
  tl: Timeline;
  /** The current file's index in the video (0 when it is not one of them). */
  index: number;
  /** The element's time in the current file. */
  local: number;
}

export function placeOf(s: PlayerSnapshot, local: number): Place {
  return { tl: timelineOf(s), index: Math.max(0, s.video?.files.indexOf(s.currentPath) ?? 0), local };
}

/** A logical time: its spot on a seamless sequence, else the time clamped to the file's duration. */
export function seekSpot(s: PlayerSnapshot, p: Place, t: number): Spot {
  return p.tl.seamless ? locate(p.tl, t) : { index: p.index, local: Math.min(Math.max(0, t), s.duration || 0) };
}

/**
 * A step forward or back by the step setting, or by exactly one frame (`oneFrame`). Frames are
 * counted at each file's own rate from the frame covering the element's time. A variable-rate file
 * steps from the painted frame's start (`painted`): back to just before it, which shows the frame
 * before, and forward by the average frame length.
 */
export function stepTarget(s: PlayerSnapshot, p: Place, dir: 1 | -1, oneFrame: boolean, painted: number | null): Spot {
  const frames = oneFrame ? 1 : s.stepUnit === 'frames' ? s.stepCount : 0;
  if (frames === 0)
    return stepSpot(p.tl, p.index, p.local, dir * stepSeconds(s.stepCount, s.stepUnit, s.fps), s.duration);
  if (s.variable && painted !== null) {
    const d = dir > 0 ? frames / s.fps : -(frames - 1) / s.fps - 0.001;
    return stepSpot(p.tl, p.index, painted, d, s.duration);
  }
  const files = s.video?.files ?? [];
  const fpsOf = (i: number) => (i === p.index ? s.fps : (s.rates.get(files[i])?.fps ?? s.fps));
  return frameStepSpot(p.tl, p.index, p.local, dir * frames, fpsOf, s.duration);
}

export const clipStartTarget = (p: Place): Spot => clipStart(p.tl, p.index, p.local);

/** The end of the current file; `ended` when that is the end of the video. */
export function clipEndTarget(s: PlayerSnapshot, p: Place): { spot: Spot; ended: boolean } {
  const files = s.video?.files ?? [];
  const end = p.tl.durations[p.index] ?? s.duration;
  return { spot: { index: p.index, local: end }, ended: !p.tl.seamless || p.index === files.length - 1 };
}

/** The image before or after the shown one in an image set (undefined at either end). */
export function imageStepTarget(s: PlayerSnapshot, dir: 1 | -1): string | undefined {
  const files = s.video?.files ?? [];
  return files[files.indexOf(s.currentPath) + dir];
}

/** The file that plays on when the current one ends in a seamless sequence; null opens the ended dialog. */
export function fileAfterEnd(s: PlayerSnapshot): string | null {
  const video = s.video;
  if (!video) return null;
  const i = video.files.indexOf(s.currentPath);
  return timelineOf(s).seamless && i >= 0 && i < video.files.length - 1 ? video.files[i + 1] : null;
}
