// Byte counts as text: the count is scaled into the largest unit of a style that it reaches, then
// written with the decimals the style gives for that unit. Every size the page shows goes through
// `formatBytes` with one of the styles below.
import type { NumberStyle, SizeUnit } from '../settings/settings';
import { formatNumber } from '../profiles/formatters';

export interface ByteStyle {
  base: 1000 | 1024;
  /** Unit names from bytes up. */
  units: readonly string[];
  /** The smallest and the largest unit index used (all units by default). */
  from?: number;
  to?: number;
  /** Decimals of a value in a unit; a count of bytes (unit 0) is always written whole. */
  decimals: (value: number, unit: number) => number;
  /** Writes a value above bytes with its decimals; plain digits by default. */
  digits?: (value: number, decimals: number) => string;
  /** The text for a count that is not a number of zero or more (empty by default). */
  unknown?: string;
  /** The number alone, for texts that name the unit themselves. */
  bare?: boolean;
}

/** A byte count in the largest unit of the style it reaches. */
export function formatBytes(bytes: number | null | undefined, style: ByteStyle): string {
  if (typeof bytes !== 'number' || !Number.isFinite(bytes) || bytes < 0) return style.unknown ?? '';
  const to = style.to ?? style.units.length - 1;
  let unit = style.from ?? 0;
  let value = bytes / style.base ** unit;
  while (value >= style.base && unit < to) {
    value /= style.base;
    unit += 1;
  }
  const digits = unit === 0 ? String(Math.round(value)) : writeDigits(value, style.decimals(value, unit), style);
  return style.bare ? digits : `${digits} ${style.units[unit]}`;
}

function writeDigits(value: number, decimals: number, style: ByteStyle): string {
  return style.digits ? style.digits(value, decimals) : value.toFixed(decimals);
}

const BINARY = ['B', 'KB', 'MB', 'GB', 'TB'] as const;

/** File details: binary units up to TB, one decimal ("1.5 MB"). */
export const FILE_SIZE: ByteStyle = { base: 1024, units: BINARY, decimals: () => 1 };

/** A case export's total: KB below 1 MB, else MB, one decimal ("0.0 KB", "12.3 MB"). */
export const CASE_SIZE: ByteStyle = { base: 1024, units: BINARY, from: 1, to: 2, decimals: () => 1 };

/** An image's size in KB with one decimal. */
export const IMAGE_KB: ByteStyle = { base: 1024, units: BINARY, from: 1, to: 1, decimals: () => 1 };

/** The number of MiB with one decimal, for a text that names the unit ("5.0"). */
export const MIB_NUMBER: ByteStyle = { base: 1024, units: BINARY, from: 2, to: 2, decimals: () => 1, bare: true };

/** The evidence list of a rule export: decimal units, GB with two decimals, MB whole, KB one; "—" unknown. */
export const EVIDENCE_SIZE: ByteStyle = {
  base: 1000,
  units: ['B', 'KB', 'MB', 'GB'],
  decimals: (_value, unit) => (unit === 3 ? 2 : unit === 2 ? 0 : 1),
  unknown: '—',
};

const PROFILE_UNITS: Record<SizeUnit, { base: 1000 | 1024; units: readonly string[] }> = {
  binary: { base: 1024, units: ['B', 'KiB', 'MiB', 'GiB'] },
  metric: { base: 1000, units: ['B', 'KB', 'MB', 'GB'] },
};

/** A document's sizes in its profile's unit and number style: whole from 100 and for whole values, else one decimal. */
export function documentSizeStyle(unit: SizeUnit, numbers: NumberStyle): ByteStyle {
  return {
    ...PROFILE_UNITS[unit],
    decimals: (value) => (value >= 100 || Number.isInteger(value) ? 0 : 1),
    digits: (value, decimals) => formatNumber(value, numbers, decimals),
  };
}
