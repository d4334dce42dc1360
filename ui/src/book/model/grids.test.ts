// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { autoGridSize, effectiveGrid, gridSizeFor } from './grids';
import { normalizeBlock } from './normalize';
import { defaultPageStyle } from './pageStyle';
import type { GridBlock, PageStyle, PaperSize } from './types';

const page = (size: PaperSize, landscape = false, margin = 56): PageStyle => ({
  ...defaultPageStyle(),
  size,
  landscape,
  margin: { top: margin, right: margin, bottom: margin, left: margin },
});

describe('autoGridSize', () => {
  it.each([
    // [paper, landscape page, portrait images, rows, cols]
    ['A4', false, false, 3, 2],
    ['A4', false, true, 2, 3],
    ['A4', true, false, 2, 3],
    ['A4', true, true, 1, 5],
    ['Letter', false, false, 3, 2],
    ['Letter', false, true, 2, 3],
    ['A5', false, false, 3, 1],
    ['Legal', true, true, 2, 6],
    ['Legal', true, false, 3, 4],
    ['Legal', false, false, 4, 2],
    ['Legal', false, true, 2, 3],
    ['A3', true, true, 3, 6],
    ['A3', true, false, 4, 5],
    ['A3', false, true, 4, 5],
    ['A3', false, false, 5, 3],
  ] as const)('%s landscape page %s, portrait images %s: %i x %i', (size, landscape, portrait, rows, cols) => {
    expect(autoGridSize(page(size, landscape), portrait)).toEqual({ rows, cols });
  });

  it('follows the margins: A4 without margins holds 3 landscape columns in 2 rows', () => {
    expect(autoGridSize(page('A4', false, 0), false)).toEqual({ rows: 2, cols: 3 });
  });

  it("takes the book's counts for an orientation where set", () => {
    expect(gridSizeFor(page('A4'), { portraitRows: 4 }, true)).toEqual({ rows: 4, cols: 3 });
    expect(gridSizeFor(page('A4'), { portraitRows: 4 }, false)).toEqual({ rows: 3, cols: 2 });
  });
});

describe('effectiveGrid', () => {
  const grid = (extra: Record<string, unknown>) =>
    normalizeBlock({ kind: 'grid', cols: 4, rows: 4, shotRefs: [{ id: 1 }, { id: 2 }], ...extra }) as GridBlock;
  const sizes: Record<number, { w: number; h: number }> = {
    1: { w: 1920, h: 1080 },
    2: { w: 1080, h: 1920 },
    3: { w: 1600, h: 1200 },
  };
  const sizeOf = (id: number) => sizes[id];

  it.each([
    ['landscape images only', { shotRefs: [{ id: 1 }, { id: 3 }] }, undefined, { rows: 3, cols: 2 }],
    ['portrait images only', { shotRefs: [{ id: 2 }] }, undefined, { rows: 2, cols: 3 }],
    ['an unknown size counts as portrait', { shotRefs: [{ id: 9 }] }, undefined, { rows: 2, cols: 3 }],
    ['both: the smaller capacity, landscape on a tie', {}, undefined, { rows: 3, cols: 2 }],
    ['both with a smaller portrait grid', {}, { portraitRows: 1 }, { rows: 1, cols: 3 }],
    ['set by hand', { manualLayout: true }, undefined, { rows: 4, cols: 4 }],
    ['the book does not follow the images', {}, { autoFollow: false as const }, { rows: 4, cols: 4 }],
  ])('%s', (_what, extra, layout, expected) => {
    expect(effectiveGrid(grid(extra), page('A4'), layout, sizeOf)).toEqual(expected);
  });
});
