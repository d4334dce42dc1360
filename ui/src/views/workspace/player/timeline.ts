// The timeline of a video made of several files played one after the other. Each file's duration
// is known from the element (current file), a measurement of an earlier playing, or the stored
// metadata; a video plays seamlessly when it has more than one file, every duration is known and
// the total is positive. Logical time = the current file's offset + the element's time.

import { frameAt, frameCount, frameMiddle } from './frameRate';

export interface Timeline {
  /** Duration per file, null when unknown. */
  durations: (number | null)[];
  /** Start of each file on the logical timeline (running sums; 0 where a duration is unknown). */
  offsets: number[];
  total: number;
  seamless: boolean;
}

/** A place on the timeline: the file's index and the time inside that file. */
export interface Spot {
  index: number;
  local: number;
}

export interface DurationSources {
  files: string[];
  currentPath: string;
  /** The element's duration of the current file once loaded (NaN or 0 before). */
  elementDuration: number;
  measured: ReadonlyMap<string, number>;
  stored: (path: string) => number | null | undefined;
}

const positive = (v: number | null | undefined): v is number => typeof v === 'number' && Number.isFinite(v) && v > 0;

export function fileDurations(src: DurationSources): (number | null)[] {
  return src.files.map((path) => {
    if (path === src.currentPath && positive(src.elementDuration)) return src.elementDuration;
    const measured = src.measured.get(path);
    if (positive(measured)) return measured;
    const stored = src.stored(path);
    return positive(stored) ? stored : null;
  });
}

export function buildTimeline(durations: (number | null)[]): Timeline {
  const offsets: number[] = [];
  let sum = 0;
  for (const d of durations) {
    offsets.push(sum);
    sum += d ?? 0;
  }
  const known = durations.every(positive);
  const total = durations.length > 0 ? sum : 0;
  return { durations, offsets, total, seamless: durations.length > 1 && known && total > 0 };
}

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

/** The file and local time of a logical time (seamless timelines only). */
export function locate(tl: Timeline, t: number): Spot {
  const time = clamp(t, 0, tl.total);
  const last = tl.durations.length - 1;
  let index = tl.durations.findIndex((d, i) => tl.offsets[i] + (d ?? 0) > time);
  if (index < 0) index = last;
  return { index, local: clamp(time - tl.offsets[index], 0, tl.durations[index] ?? 0) };
}

export function logicalTime(tl: Timeline, index: number, local: number): number {
  return (tl.offsets[index] ?? 0) + local;
}

/**
 * A step of d seconds from `local` in file `index`. On a seamless timeline a step below 0 moves
 * into earlier files (stopping at 0 of the first); one that reaches the current file's duration
 * minus half the step moves into later files (stopping at the end of the last). Otherwise the time
 * is clamped to the file's duration (`fallbackDuration` when the timeline does not know it).
 */
export function stepSpot(tl: Timeline, index: number, local: number, d: number, fallbackDuration: number): Spot {
  let t = local + d;
  if (!tl.seamless) {
    const dur = tl.durations[index] ?? fallbackDuration;
    return { index, local: clamp(t, 0, positive(dur) ? dur : Math.max(0, t)) };
  }
  const dur = (i: number) => tl.durations[i] as number;
  const last = tl.durations.length - 1;
  let i = index;
  if (t < 0) {
    while (t < 0 && i > 0) {
      i -= 1;
      t += dur(i);
    }
    return { index: i, local: clamp(t, 0, dur(i)) };
  }
  const half = Math.abs(d) / 2;
  while (i < last && t >= dur(i) - half) {
    t -= dur(i);
    i += 1;
  }
  return { index: i, local: clamp(t, 0, dur(i)) };
}

/**
 * A step of `frames` frames (negative: back) from the frame covering `local` in file `index`, at
 * the files' own rates (`fpsOf`), landing in the middle of the target frame. On a seamless timeline
 * the step carries frame by frame into earlier or later files and stops at the first frame of the
 * first file and the last frame of the last; otherwise it stops at the file's first or last frame
 * (only at the first while the file's duration is unknown).
 */
export function frameStepSpot(
  tl: Timeline,
  index: number,
  local: number,
  frames: number,
  fpsOf: (index: number) => number,
  fallbackDuration: number,
): Spot {
  const durationOf = (i: number) => tl.durations[i] ?? (i === index ? fallbackDuration : null);
  const count = (i: number) => {
    const d = durationOf(i);
    return positive(d) ? frameCount(d, fpsOf(i)) : Infinity;
  };
  const last = tl.durations.length - 1;
  let i = index;
  let k = Math.min(frameAt(local, fpsOf(index)), count(index) - 1) + frames;
  if (tl.seamless) {
    while (k < 0 && i > 0) {
      i -= 1;
      k += count(i);
    }
    while (k >= count(i) && i < last) {
      k -= count(i);
      i += 1;
    }
  }
  k = Math.max(0, Math.min(k, count(i) - 1));
  return { index: i, local: frameMiddle(k, fpsOf(i)) };
}

/** To the start of the clip: the previous file's start when just past a seam, else this file's. */
export function clipStart(tl: Timeline, index: number, local: number): Spot {
  if (tl.seamless && local < 0.05 && index > 0) return { index: index - 1, local: 0 };
  return { index, local: 0 };
}

/** The seams between files, as logical times with the files they join. */
export function seams(tl: Timeline): { at: number; from: number; to: number }[] {
  if (!tl.seamless) return [];
  return tl.offsets.slice(1).map((at, i) => ({ at, from: i, to: i + 1 }));
}
