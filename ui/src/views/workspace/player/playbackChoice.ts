// How a file plays, as decisions: as it is, from a playable copy the core prepares (quietly for a
// remux), or after the user confirmed a transcode; what a finished copy records on the file; which
// clips of a sequence still need a copy; and the reading of the core's progress events.
import { toErrorPayload } from '../../../api/appError';
import type { FileMeta, VideoView } from '../../../stores/projectView';
import type { PlayerSnapshot, Progress } from './playerState';

export interface Prepare {
  quiet: boolean;
  processing: 'remux' | 'transcode';
  withoutHevc: boolean;
  preset?: string;
}

export type PlaybackPlan =
  | { kind: 'images' }
  | { kind: 'direct' }
  | { kind: 'probe' }
  | { kind: 'prepare'; opts: Prepare }
  | { kind: 'confirm' };

/**
 * The plan for the shown file: images show without the element; without ffmpeg the file plays as
 * it is; else the core's probe decides ("direct", "remux" prepared quietly, "transcode" asked first).
 */
export function playbackPlan(s: Pick<PlayerSnapshot, 'imageSet' | 'ffmpeg'>, probed?: string): PlaybackPlan {
  if (s.imageSet) return { kind: 'images' };
  if (!s.ffmpeg) return { kind: 'direct' };
  if (probed === undefined) return { kind: 'probe' };
  if (probed === 'remux') return { kind: 'prepare', opts: { quiet: true, processing: 'remux', withoutHevc: false } };
  if (probed === 'transcode') return { kind: 'confirm' };
  return { kind: 'direct' };
}

/** What a prepared copy records on its file; null when the core answered the file itself. */
export function copyRecord(
  path: string,
  out: string,
  relOut: string,
  processing: string,
  now: number,
): Record<string, FileMeta> | null {
  return out === path ? null : { [path]: { transcodedPath: relOut, transcodedMs: now, actualProcessing: processing } };
}

/** The clips of a sequence without a playable copy, in order. */
export const clipsWithoutCopy = (video: VideoView): string[] =>
  video.files.filter((f) => !video.filesMeta[f]?.transcodedPath);

export const isCancelled = (e: unknown) => toErrorPayload(e).code === 'VIDEO.CANCELLED';

/** A `transcode-progress` event as the overlay shows it; null for an event without a percentage. */
export function progressOf(payload: unknown): Progress | null {
  const p = payload as Partial<Progress> | null;
  if (!p || typeof p.percent !== 'number') return null;
  return { kind: String(p.kind ?? ''), percent: p.percent, remainingSecs: Number(p.remainingSecs) || 0 };
}

/** The transcode load: the core's default for the setting "auto", else the setting. */
export const presetOf = (setting: string, defaultPreset: string) => (setting === 'auto' ? defaultPreset : setting);
