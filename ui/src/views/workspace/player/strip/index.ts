// The shot strip of the player: its store and the views the player places.
export { createStripStore } from './stripStore';
export type { SeekMark, StripDeps, StripEntry, StripPlayback, StripSnapshot, StripStore } from './stripStore';
export { useStrip } from './useStrip';
export { ShotStrip } from './ShotStrip';
export { StripDetailPanel } from './StripDetailPanel';
export { PausedShotOverlay } from './PausedShotOverlay';
export { TagBar } from './TagBar';
