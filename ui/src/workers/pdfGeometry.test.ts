// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  breakLines,
  captionLines,
  paginateRows,
  pdfGrid,
  placePicture,
  titleStripAt,
  wrapToWidth,
} from './pdfGeometry';
import { sheetLabels } from './pictureTexts';
import { layoutEvidenceRows } from './textRaster';

// One unit per character, two for a CJK character.
const measure = (s: string) => Array.from(s).reduce((n, c) => n + (c.charCodeAt(0) > 0x2e80 ? 2 : 1), 0);

describe('pdf grid', () => {
  it.each([
    // opts, pictures -> strip, top, cell width, row pitch, pages
    [{ cols: 3, rows: 2, marginPt: 30, title: 'T' }, 7, true, 64, 178.4267, 355.2478, 2],
    [{ cols: 3, rows: 2, marginPt: 29, title: 'T' }, 7, false, 29, 179.0933, 372.3478, 2],
    [{ cols: 3, rows: 2, marginPt: 30 }, 0, false, 30, 178.4267, 371.3978, 1],
    [{ cols: 2, rows: 2, marginPt: 40, landscape: true, fillPct: 100 }, 4, false, 40, 380.945, 257.64, 1],
  ])('%j with %i pictures', (opts, n, showTitle, top, cw, ch, pages) => {
    const g = pdfGrid(opts, n);
    expect(g.showTitle).toBe(showTitle);
    expect(g.top).toBe(top);
    expect(g.cellWidth).toBeCloseTo(cw, 3);
    expect(g.cellHeight).toBeCloseTo(ch, 3);
    expect(g.pages).toBe(pages);
  });

  it('the title strip is centred 28 pt below the top edge', () => {
    expect(titleStripAt(pdfGrid({ cols: 1, rows: 1, marginPt: 30, title: 'x' }, 1), 535.28)).toEqual({
      x: 30,
      y: 841.89 - 48,
    });
  });

  it('a 100 x 50 picture in a 200 x 300 cell without caption is drawn 180 x 90, centred', () => {
    const g = {
      pageWidth: 600,
      pageHeight: 800,
      margin: 20,
      showTitle: false,
      top: 20,
      cellWidth: 200,
      cellHeight: 300,
      pages: 1,
    };
    expect(placePicture(g, 1, 2, 100, 50)).toEqual({ x: 20 + 400 + 10, y: 800 - 20 - 300 - 90 - 105, w: 180, h: 90 });
  });

  it('with a caption, picture, gap and caption are one block centred between the paddings', () => {
    const g = {
      pageWidth: 600,
      pageHeight: 800,
      margin: 20,
      showTitle: false,
      top: 20,
      cellWidth: 200,
      cellHeight: 300,
      pages: 1,
    };
    const at = placePicture(g, 0, 0, 100, 200, { width: 192, height: 20 });
    // Box 180 x (300 - 12 - 3 - 20) = 265: the tall picture is 132.5 x 265.
    expect(at.w).toBeCloseTo(132.5, 6);
    expect(at.h).toBeCloseTo(265, 6);
    expect(at.y + at.h).toBeCloseTo(780 - 6, 6);
    expect(at.captionY).toBeCloseTo(780 - 6 - 265 - 3 - 20, 6);
    expect(at.captionX).toBe(24);
  });
});

describe('line breaking', () => {
  it.each([
    ['abcdef', 4, 3, ['abcd', 'ef']],
    ['', 4, 3, []],
    ['证据截图', 4, 3, ['证据', '截图']],
    ['abcdefghijklm', 4, 3, ['abcd', 'efgh', 'ijk…']],
    ['abcdefghijkl', 4, 3, ['abcd', 'efgh', 'ijkl']],
    ['证据截图证据截图', 4, 3, ['证据', '截图', '证…']],
    ['证据截图证据截图', 3, 3, ['证', '据', '截…']],
    ['证据截图证据截图', 2, 3, ['证', '据', '…']],
    // A character wider than the line still takes a line of its own.
    ['证a', 1, 3, ['证', 'a']],
    // Words stay whole; a blank at a break is dropped.
    ['cell wraps', 7, 3, ['cell', 'wraps']],
    ['a-b cd', 4, 3, ['a-b', 'cd']],
  ])('caption %s at width %i, %i lines', (text, width, max, lines) => {
    expect(captionLines(measure, text, width, max)).toEqual(lines);
  });

  it('a table cell of an empty text has one empty line', () => {
    expect(wrapToWidth(measure, '', 10)).toEqual(['']);
    expect(breakLines(measure, '', 10)).toEqual([]);
  });
});

describe('evidence table', () => {
  const file = (fileName: string, hash: string, noHash = false) => ({
    fileName,
    duration: '0:05',
    size: '1 MB',
    hash,
    noHash,
  });

  it('rows: header first, every cell wrapped to its column, height from the most lines', () => {
    const rows = layoutEvidenceRows(
      ['文件名', '时长', '大小', 'SHA-256'],
      [{ name: 'v', files: [file('a.mp4', 'f'.repeat(64)), file('b', '', true)] }],
      measure,
      measure,
      50,
      250,
    );
    // Table width 150: the hash column holds 150 * 0.53 - 4 = 75.5 units, so 64 digits fit one line.
    expect(rows.map((r) => [r.header, r.height])).toEqual([
      [true, 16],
      [false, 17],
      [false, 17],
    ]);
    expect(rows[0]!.cells.map((c) => c.text)).toEqual(['文件名', '时长', '大小', 'SHA-256']);
    expect(rows[2]!.cells[3]).toEqual({ text: '—', mono: true, color: '#0f172a' });
    const narrow = layoutEvidenceRows(
      ['File', 'Duration', 'Size', 'SHA-256'],
      [{ name: 'v', files: [file('a.mp4', 'f'.repeat(64))] }],
      measure,
      measure,
      50,
      150,
    );
    // Table width 50: the hash column holds 22.5 units (lines of 22 digits), the duration 1 unit.
    expect(narrow[1]!.cells[3]!.text.split('\n').map((l) => l.length)).toEqual([22, 22, 20]);
    expect(narrow[1]!.cells[1]!.text).toBe('0\n:\n0\n5');
    expect(narrow[1]!.cells[0]!.text).toBe('a.mp4');
    expect(narrow[1]!.height).toBe(4 + 4 * 9 + 4);
  });

  it.each([
    // usable height 200, with a source line: first page 142 (126 for rows), later 190 (174)
    ['rows fill the first page, then the later ones', [60, 60, 60, 60, 60], true, [[60, 60], [60, 60], [60]]],
    ['without a source line the first page holds 160', [70, 70, 70], false, [[70, 70], [70]]],
    ['a row taller than a page of rows gets a page of its own', [20, 180, 20], true, [[20], [180], [20]]],
    ['a tall first row', [180], true, [[180]]],
    ['no files, no page', [], true, []],
  ])('%s', (_what, heights, hasSource, pages) => {
    const rows = heights.map((height) => ({ height }));
    expect(paginateRows(rows, 200, hasSource).map((p) => p.map((r) => r.height))).toEqual(pages);
  });
});

describe('page labels', () => {
  const english = { pageOf: 'Page {n} of {t}', pageOnly: 'Page {n}' };
  const texts = { evidenceTitle: '', evidenceNote: '', columns: ['', '', '', ''] as [string, string, string, string] };
  it.each<[string, Parameters<typeof sheetLabels>[0], number, (string | null)[]]>([
    // The evidence list's page is numbered with the pictures, as the DOCX footer numbers it.
    [
      'every page, the evidence list too',
      { showPageNo: true, texts: { ...texts, ...english } },
      3,
      ['Page 1 of 3', 'Page 2 of 3', 'Page 3 of 3'],
    ],
    [
      'from the first number, without total',
      { showPageNo: true, pageStart: 5, showTotalPages: false, texts: { ...texts, ...english } },
      2,
      ['Page 5', 'Page 6'],
    ],
    ['Chinese when no words are given', { showPageNo: true }, 2, ['第 1 页 / 共 2 页', '第 2 页 / 共 2 页']],
    ['none without page numbers', { showPageNo: false }, 2, [null, null]],
  ])('%s', (_, opts, pages, labels) => {
    expect(sheetLabels(opts, pages)).toEqual(labels);
  });
});
