// When the selected shot stops being "the shot on screen": after the playback moved, the selection
// is dropped when the shot is not of the current file or lies more than 0.5 s from the playback
// time, except within 1.2 s of selecting it and never while an image set is shown.

export const SELECT_GRACE_MS = 1200;
export const DROP_DISTANCE_S = 0.5;

export interface DropInput {
  name: string;
  /** The shot's logical position and the playback's logical time. */
  shotTime: number;
  playbackTime: number;
  currentFileStem: string;
  msSinceSelect: number;
  imageSet: boolean;
}

export function shouldDropSelection(p: DropInput): boolean {
  if (p.imageSet || p.msSinceSelect < SELECT_GRACE_MS) return false;
  if (!p.name.startsWith(`${p.currentFileStem}@`)) return true;
  return Math.abs(p.shotTime - p.playbackTime) > DROP_DISTANCE_S;
}
