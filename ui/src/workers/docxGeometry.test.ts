// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { docxGeometry, pictureExtent } from './docxGeometry';
import { fitImage, pageCount, pictureIndex, stripExtension } from './pictureGrid';

describe('docx geometry', () => {
  it.each([
    // cols, rows, margin, landscape, fill, captions, row height (twips), cell w, cell h (px)
    [2, 3, 36, false, 95, false, 4486, 348.8667, 325.0689],
    [2, 3, 36, false, 95, true, 4486, 348.8667, 325.0689],
    [3, 2, 30, false, 95, false, 6834, 237.9111, 495.2033],
    [3, 2, 30, true, 100, false, 4925, 347.5111, 356.8667],
    [1, 1, 10.33, false, 80, false, 12088, 766.1333, 875.9467],
  ])(
    '%i x %i margin %s landscape %s fill %s captions %s: row %i',
    (cols, rows, marginPt, landscape, fillPct, showFileName, row, cw, ch) => {
      const g = docxGeometry({ cols, rows, marginPt, landscape, fillPct, showFileName });
      expect(g.rowHeight).toBe(row);
      expect(g.cellWidth).toBeCloseTo(cw, 3);
      expect(g.cellHeight).toBeCloseTo(ch, 3);
      // Cell sizes stay fractional; the caption allowance only narrows the picture box.
      expect(g.maxHeight).toBeCloseTo(showFileName ? ch * 0.92 - 18 : ch * 0.92, 3);
    },
  );

  it('fill defaults to 95 percent and a margin rounds half up to twips', () => {
    expect(docxGeometry({ cols: 2, rows: 3, marginPt: 36 }).rowHeight).toBe(4486);
    expect(docxGeometry({ cols: 1, rows: 1, marginPt: 10.025 }).margin).toBe(201);
  });

  it.each([
    // picture, box -> extent in EMU
    ['1600x1200 in a 2x3 cell at margin 36', 1600, 1200, { cols: 2, rows: 3, marginPt: 36 }, 3057525, 2295525],
    ['a 10x10 picture grows to the box', 10, 10, { cols: 2, rows: 3, marginPt: 36 }, 299 * 9525, 299 * 9525],
    ['a wide picture is bound by the cell width', 4000, 500, { cols: 2, rows: 3, marginPt: 36 }, 321 * 9525, 40 * 9525],
    ['a tall picture by the cell height', 500, 4000, { cols: 2, rows: 3, marginPt: 36 }, 37 * 9525, 299 * 9525],
    [
      'captions take 18 px off the height',
      500,
      4000,
      { cols: 2, rows: 3, marginPt: 36, showFileName: true },
      35 * 9525,
      281 * 9525,
    ],
  ])('%s', (_what, w, h, opts, cx, cy) => {
    expect(pictureExtent(w, h, docxGeometry(opts))).toEqual({ cx, cy });
  });

  it('the caption allowance never leaves less than one pixel', () => {
    expect(docxGeometry({ cols: 1, rows: 6, marginPt: 100, fillPct: 10, showFileName: true }).maxHeight).toBe(1);
  });
});

describe('picture grid', () => {
  it.each([
    [100, 50, 200, 300, 200, 100],
    [100, 50, 180, 270, 180, 90],
    [50, 100, 200, 300, 150, 300],
    [10, 10, 50, 40, 40, 40],
  ])('fitImage(%i, %i, %i, %i) = %i x %i', (w, h, mw, mh, ew, eh) => {
    expect(fitImage(w, h, mw, mh)).toEqual({ w: ew, h: eh });
  });

  it.each([
    ['scan.final.jpeg', 'scan.final'],
    ['photo', 'photo'],
    ['photo.', 'photo.'],
    ['.png', ''],
    ['a.b.png', 'a.b'],
    ['截图@00-01-02.png', '截图@00-01-02'],
  ])('stripExtension(%s) = %s', (name, out) => {
    expect(stripExtension(name)).toBe(out);
  });

  it('pages: at least one, then ceil(n / per)', () => {
    expect([0, 1, 6, 7, 12, 13].map((n) => pageCount(n, 6))).toEqual([1, 1, 1, 2, 2, 3]);
  });

  it('fills a page row by row, or column by column', () => {
    const grid = (cols: number, rows: number, vertical: boolean, page = 0) =>
      Array.from({ length: rows }, (_, y) =>
        Array.from({ length: cols }, (_, x) => pictureIndex(page, y, x, cols, rows, vertical)),
      );
    expect(grid(2, 3, false)).toEqual([
      [0, 1],
      [2, 3],
      [4, 5],
    ]);
    expect(grid(2, 3, true)).toEqual([
      [0, 3],
      [1, 4],
      [2, 5],
    ]);
    expect(grid(3, 2, true, 1)).toEqual([
      [6, 8, 10],
      [7, 9, 11],
    ]);
  });
});
