// Numbers in a document, following its profile's number style.
import type { NumberStyle } from '../settings/settings';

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
