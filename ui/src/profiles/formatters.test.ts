// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { formatNumber } from './formatters';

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
