// Number, size and date formatting for documents, following a profile's number style and size unit.
import type { NumberStyle, SizeUnit } from '../settings/settings';

const GROUP: Record<NumberStyle, string> = { western: ',', european: '.', space: ' ', indian: ',' };
const DECIMAL: Record<NumberStyle, string> = { western: '.', european: ',', space: ',', indian: '.' };

function groupDigits(digits: string, style: NumberStyle): string {
  const sep = GROUP[style];
  if (style === 'indian' && digits.length > 3) {
    const head = digits.slice(0, -3);
    const pairs = head.replace(/\B(?=(\d{2})+$)/g, sep);
    return `${pairs}${sep}${digits.slice(-3)}`;
  }
  return digits.replace(/\B(?=(\d{3})+$)/g, sep);
}

/** A number in a style, with a fixed number of decimals when given; "—" when not finite. */
export function formatNumber(value: number, style: NumberStyle, decimals?: number): string {
  if (!Number.isFinite(value)) return '—';
  const sign = value < 0 ? '-' : '';
  const abs = Math.abs(value);
  const text = decimals === undefined ? String(abs) : abs.toFixed(decimals);
  const [int, frac] = text.split('.');
  return sign + groupDigits(int, style) + (frac ? DECIMAL[style] + frac : '');
}

const UNITS: Record<SizeUnit, { base: number; names: string[] }> = {
  binary: { base: 1024, names: ['B', 'KiB', 'MiB', 'GiB'] },
  metric: { base: 1000, names: ['B', 'KB', 'MB', 'GB'] },
};

/** A byte count in the largest fitting unit: no decimal for bytes, values of 100 or more and whole values. */
export function formatSize(bytes: number, unit: SizeUnit, style: NumberStyle): string {
  const { base, names } = UNITS[unit];
  let value = Number.isFinite(bytes) && bytes > 0 ? bytes : 0;
  let i = 0;
  while (value >= base && i < names.length - 1) {
    value /= base;
    i += 1;
  }
  // A plain byte count (at most 1023) is written without grouping.
  if (i === 0) return `${Math.round(value)} B`;
  const whole = value >= 100 || Number.isInteger(value);
  return `${formatNumber(value, style, whole ? 0 : 1)} ${names[i]}`;
}

const pad2 = (n: number) => String(n).padStart(2, '0');

/** Replaces YYYY, then MM, then DD with the local date's fields; an empty format is YYYY-MM-DD. */
export function formatDate(format: string, date: Date = new Date()): string {
  return (format || 'YYYY-MM-DD')
    .replaceAll('YYYY', String(date.getFullYear()).padStart(4, '0'))
    .replaceAll('MM', pad2(date.getMonth() + 1))
    .replaceAll('DD', pad2(date.getDate()));
}
