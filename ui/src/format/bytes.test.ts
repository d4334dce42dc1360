// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { CASE_SIZE, documentSizeStyle, FILE_SIZE, formatBytes, IMAGE_KB, MIB_NUMBER, type ByteStyle } from './bytes';

const GiB = 2 ** 30;
const MiB = 2 ** 20;

describe('formatBytes in each style', () => {
  it.each<[string, ByteStyle, number | null | undefined, string]>([
    // File details: one decimal in the largest binary unit, bytes whole, nothing for no size.
    ['file', FILE_SIZE, 0, '0 B'],
    ['file', FILE_SIZE, 1023, '1023 B'],
    ['file', FILE_SIZE, 1024, '1.0 KB'],
    ['file', FILE_SIZE, 5.5 * MiB, '5.5 MB'],
    ['file', FILE_SIZE, 3 * GiB, '3.0 GB'],
    ['file', FILE_SIZE, 2048 * GiB, '2.0 TB'],
    ['file', FILE_SIZE, 3 * 1024 ** 5, '3072.0 TB'],
    ['file', FILE_SIZE, null, ''],
    ['file', FILE_SIZE, -1, ''],
    ['file', FILE_SIZE, NaN, ''],
    // A case export: KB below 1 MB (never bytes), MB above (never GB).
    ['case', CASE_SIZE, 0, '0.0 KB'],
    ['case', CASE_SIZE, 1536, '1.5 KB'],
    ['case', CASE_SIZE, 1_048_575, '1024.0 KB'],
    ['case', CASE_SIZE, 1_048_576, '1.0 MB'],
    ['case', CASE_SIZE, 5_347_737, '5.1 MB'],
    ['case', CASE_SIZE, 5 * GiB, '5120.0 MB'],
    // An image: always KB.
    ['image', IMAGE_KB, 300, '0.3 KB'],
    ['image', IMAGE_KB, 5 * MiB, '5120.0 KB'],
    // A number of MiB for a text that names the unit.
    ['MiB', MIB_NUMBER, 1536 * 1024, '1.5'],
    ['MiB', MIB_NUMBER, 3 * GiB, '3072.0'],
  ])('%s: %s bytes', (_name, style, bytes, text) => {
    expect(formatBytes(bytes, style)).toBe(text);
  });

  it.each([
    [999, 'metric', 'western', '999 B'],
    [1000, 'metric', 'western', '1 KB'],
    [1023, 'binary', 'western', '1023 B'],
    [1536, 'binary', 'western', '1.5 KiB'],
    [1536, 'metric', 'western', '1.5 KB'],
    [1536, 'metric', 'european', '1,5 KB'],
    [1023.9 * 1024, 'binary', 'western', '1,024 KiB'],
    [2_000_000_000_000, 'metric', 'western', '2,000 GB'],
    [123_456_789, 'metric', 'western', '123 MB'],
    [0, 'metric', 'western', '0 B'],
    [-5, 'metric', 'western', ''],
    [NaN, 'binary', 'western', ''],
  ] as const)('a document: %s bytes %s %s', (bytes, unit, numbers, text) => {
    expect(formatBytes(bytes, documentSizeStyle(unit, numbers))).toBe(text);
  });
});
