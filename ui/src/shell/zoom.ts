// Interface zoom: the offered steps, normalisation of a stored factor, and applying it through
// the web view's zoom (falling back to CSS zoom when the shell refuses).
import { shell } from '../platform/shell';

export const ZOOM_STEPS = [0.6, 0.75, 0.8, 0.9, 1, 1.1, 1.25] as const;

/** A finite number rounded to two decimals and clamped to 0.6-1.25; anything else is 1. */
export function normalizeZoom(value: unknown): number {
  if (typeof value !== 'number' || !Number.isFinite(value)) return 1;
  const rounded = Math.round(value * 100) / 100;
  return Math.min(1.25, Math.max(0.6, rounded));
}

/** The offered step closest to a factor (the lower one when it lies halfway), for display. */
export function nearestZoomStep(factor: number): number {
  let best: number = ZOOM_STEPS[0];
  for (const step of ZOOM_STEPS) if (Math.abs(step - factor) < Math.abs(best - factor) - 1e-9) best = step;
  return best;
}

export async function applyZoom(value: unknown): Promise<number> {
  const factor = normalizeZoom(value);
  const root = document.documentElement;
  root.style.setProperty('--ui-zoom', String(factor));
  try {
    await shell.setZoom(factor);
    root.style.removeProperty('zoom');
  } catch {
    root.style.setProperty('zoom', String(factor));
  }
  return factor;
}
