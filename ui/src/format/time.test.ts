// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  CLOCK_TIME,
  fileNameStamp,
  formatDatePattern,
  formatDuration,
  formatStamp,
  HMS,
  LENGTH,
  SEEK_TIME,
  SHOT_TIME,
  type DurationStyle,
} from './time';

describe('formatDuration in each style', () => {
  it.each<[string, DurationStyle, number | null | undefined, string]>([
    ['hms', HMS, 0, '00:00:00'],
    ['hms', HMS, 59.99, '00:00:59'],
    ['hms', HMS, 3725.7, '01:02:05'],
    ['hms', HMS, 360_000, '100:00:00'],
    ['hms', HMS, -1, ''],
    ['hms', HMS, null, ''],
    ['length', LENGTH, 5, '00:05'],
    ['length', LENGTH, 3599.4, '59:59'],
    ['length', LENGTH, 3599.5, '1:00:00'],
    ['length', LENGTH, 3600, '1:00:00'],
    ['length', LENGTH, 7384, '2:03:04'],
    ['length', LENGTH, -3, '00:00'],
    ['shot', SHOT_TIME, 59.999, '01:00.00'],
    ['shot', SHOT_TIME, 0, '00:00.00'],
    ['shot', SHOT_TIME, 61.234, '01:01.23'],
    ['shot', SHOT_TIME, 3599.996, '60:00.00'],
    ['shot', SHOT_TIME, 12.005, '00:12.01'],
    ['shot', SHOT_TIME, null, '—'],
    ['shot', SHOT_TIME, Infinity, '—'],
    ['seek', SEEK_TIME, 0, '0:00.00'],
    ['seek', SEEK_TIME, 0.29, '0:00.29'],
    ['seek', SEEK_TIME, 83.456, '1:23.45'],
    ['seek', SEEK_TIME, 3725.99, '62:05.99'],
    ['seek', SEEK_TIME, -2, '0:00.00'],
    ['clock', CLOCK_TIME, 0, '0:00:00.0'],
    ['clock', CLOCK_TIME, 83.456, '0:01:23.4'],
    ['clock', CLOCK_TIME, 3725.99, '1:02:05.9'],
    ['clock', CLOCK_TIME, 0.3, '0:00:00.3'],
  ])('%s: %s s', (_name, style, secs, text) => {
    expect(formatDuration(secs, style)).toBe(text);
  });
});

describe('moments', () => {
  const march5 = new Date(2025, 2, 5, 9, 7, 3);
  it.each([
    ['DD.MM.YYYY', '05.03.2025'],
    ['MM/DD/YYYY', '03/05/2025'],
    ['YYYY-MM-DD', '2025-03-05'],
    ['', '2025-03-05'],
  ])('the date pattern %s', (pattern, text) => {
    expect(formatDatePattern(pattern, march5)).toBe(text);
  });

  it.each([
    ['date', '2025-03-05'],
    ['time', '09:07'],
    ['clock', '09:07:03'],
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

  it('file-name stamp on the local clock', () => {
    expect(fileNameStamp(new Date(2024, 11, 31, 23, 59, 58).getTime(), 'local')).toBe('20241231_235958');
  });
});
