// Column widths of the video table, kept under `qorvex.videomanage.cols`: nine numbers (index,
// name, categories, trust, clips, duration, shots, transcode, actions). Another length is ignored;
// a trust width below 96 (or not a finite number) becomes 132. A dragged edge keeps a column
// within 40-600 px, the name at least 120 px and the categories and trust at least 96 px.
import { readJson, writeJson } from '../../../platform/localStore';

export const COLUMNS_KEY = 'qorvex.videomanage.cols';
export const DEFAULT_WIDTHS: readonly number[] = [52, 240, 170, 132, 50, 86, 52, 82, 64];
export const COLUMN_NAMES = [
  'index',
  'name',
  'categories',
  'trust',
  'clips',
  'duration',
  'shots',
  'transcode',
  'actions',
] as const;

const TRUST = 3;
const MIN_BY_COLUMN: Record<number, number> = { 1: 120, 2: 96, 3: 96 };

export function normalizeWidths(raw: unknown): number[] {
  if (!Array.isArray(raw) || raw.length !== DEFAULT_WIDTHS.length) return [...DEFAULT_WIDTHS];
  const widths = raw.map((v, i) => (typeof v === 'number' && Number.isFinite(v) ? v : DEFAULT_WIDTHS[i]));
  const trust = raw[TRUST];
  if (typeof trust !== 'number' || !Number.isFinite(trust) || trust < 96) widths[TRUST] = 132;
  return widths;
}

/** The widths with one column set to a dragged width, held within its limits. */
export function resizeColumn(widths: readonly number[], index: number, width: number): number[] {
  const min = Math.max(40, MIN_BY_COLUMN[index] ?? 40);
  const next = [...widths];
  next[index] = Math.round(Math.min(600, Math.max(min, width)));
  return next;
}

export const readWidths = (): number[] => normalizeWidths(readJson(COLUMNS_KEY));
export const storeWidths = (widths: number[]): void => writeJson(COLUMNS_KEY, widths);
