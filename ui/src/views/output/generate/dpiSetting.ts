// The print resolution of the book export, kept in local storage: 100 to 300 dpi in steps of 10;
// a stored value that is not a number or lies outside that range reads as 200.
import { readKey, writeKey } from '../../../platform/localStore';

export const DPI_KEY = 'qorvex.doc.dpi2';
export const DPI_MIN = 100;
export const DPI_MAX = 300;
export const DPI_STEP = 10;
export const DPI_DEFAULT = 200;

export function readDpi(): number {
  const raw = readKey(DPI_KEY);
  const n = raw === null || raw.trim() === '' ? NaN : Number(raw);
  return Number.isFinite(n) && n >= DPI_MIN && n <= DPI_MAX ? n : DPI_DEFAULT;
}

export function writeDpi(dpi: number): number {
  const n = Math.min(DPI_MAX, Math.max(DPI_MIN, Math.round(dpi / DPI_STEP) * DPI_STEP));
  writeKey(DPI_KEY, String(n));
  return n;
}
