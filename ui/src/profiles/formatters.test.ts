// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { formatDate, formatNumber, formatSize } from './formatters';
import { fileNameStamp, formatStamp } from './timeFormat';

describe('formatNumber', () => {
  it.each([
    [1234567.891, 'western', 2, '1,234,567.89'],
    [1234567.891, 'european', 2, '1.234.567,89'],
    [1234567.891, 'space', 2, '1 234 567,89'],
    [1234567.891, 'indian', 2, '12,34,567.89'],
    [123, 'indian', undefined, '123'],
    [1234, 'indian', undefined, '1,234'],
    [-1234.5, 'western', undefined, '-1,234.5'],
    [0.5, 'european', undefined, '0,5'],
    [999, 'western', 0, '999'],
    [NaN, 'western', undefined, '—'],
    [Infinity, 'western', 2, '—'],
  ] as const)('%s %s %s', (v, style, dec, text) => {
    expect(formatNumber(v, style, dec)).toBe(text);
  });
});

describe('formatSize', () => {
  it.each([
    [999, 'metric', 'western', '999 B'],
    [1000, 'metric', 'western', '1 KB'],
    [1023, 'binary', 'western', '1023 B'],
    [1536, 'binary', 'western', '1.5 KiB'],
    [1536, 'metric', 'western', '1.5 KB'],
    [1536, 'metric', 'european', '1,5 KB'],
    [2_000_000_000_000, 'metric', 'western', '2,000 GB'],
    [123_456_789, 'metric', 'western', '123 MB'],
    [-5, 'metric', 'western', '0 B'],
  ] as const)('%s bytes %s %s', (bytes, unit, style, text) => {
    expect(formatSize(bytes, unit, style)).toBe(text);
  });
});

describe('dates and stamps', () => {
  const march5 = new Date(2025, 2, 5, 9, 7, 3);
  it.each([
    ['DD.MM.YYYY', '05.03.2025'],
    ['MM/DD/YYYY', '03/05/2025'],
    ['YYYY-MM-DD', '2025-03-05'],
    ['', '2025-03-05'],
  ])('formatDate %s', (fmt, text) => {
    expect(formatDate(fmt, march5)).toBe(text);
  });

  it.each([
    ['date', '2025-03-05'],
    ['time', '09:07'],
    ['datetime', '2025-03-05 09:07'],
    ['datetimeSec', '2025-03-05 09:07:03'],
  ] as const)('local stamp %s', (style, text) => {
    expect(formatStamp(march5.getTime(), undefined, style)).toBe(text);
  });

  it('timeline drops the year within the current year', () => {
    expect(formatStamp(march5.getTime(), undefined, 'timeline', new Date(2025, 11, 1))).toBe('03-05 09:07:03');
    expect(formatStamp(march5.getTime(), undefined, 'timeline', new Date(2026, 0, 1))).toBe('2025-03-05 09:07:03');
  });

  it('zoned stamps and non-values', () => {
    const utcMidnight = Date.UTC(2025, 0, 31, 0, 0, 5);
    expect(formatStamp(utcMidnight, 'UTC', 'datetimeSec')).toBe('2025-01-31 00:00:05');
    expect(formatStamp(utcMidnight, 'Asia/Shanghai', 'datetime')).toBe('2025-01-31 08:00');
    for (const v of [0, -1, NaN, '1', null]) expect(formatStamp(v)).toBe('—');
  });

  it('file-name stamp is UTC', () => {
    expect(fileNameStamp(Date.UTC(2024, 6, 9, 3, 4, 5))).toBe('20240709_030405');
  });
});
