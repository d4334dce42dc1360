// Step sizes, playback rates, zoom and the frame-rate estimate of the player.

export type StepUnit = 'frames' | 'seconds';

export const RATES = [0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 8, 10] as const;
export const DEFAULT_FPS = 30;
export const ZOOM_MIN = 0.5;
export const ZOOM_MAX = 10;

/** The step count typed by the user: digits only (at most three), empty gives 1, then 1-100. */
export function parseStepCount(text: string): number {
  const digits = text.replace(/\D/g, '').slice(0, 3);
  if (!digits) return 1;
  return Math.min(100, Math.max(1, Number(digits)));
}

/** Seconds of one step: count frames at the estimated rate, or count seconds. */
export function stepSeconds(count: number, unit: StepUnit, fps: number): number {
  return unit === 'frames' ? count / fps : count;
}

/** The frame-rate estimate after a presented frame Δ seconds after the previous one. */
export function nextFps(estimate: number, delta: number): number {
  return delta > 0 && delta < 1 ? 0.9 * estimate + 0.1 / delta : estimate;
}

export function zoomBy(zoom: number, dir: 1 | -1): number {
  const next = dir > 0 ? zoom * 1.25 : zoom / 1.25;
  return Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, next));
}
