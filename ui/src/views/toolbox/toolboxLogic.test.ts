import { describe, expect, it } from 'vitest';
import { pageCount } from '../../workers/pictureGrid';
import {
  appendUnique,
  cellPicture,
  docxStem,
  extractFolderName,
  fileNameOf,
  formatSize,
  maxSideAt,
  outputStamp,
  parentDir,
  perPage,
  readInteger,
  swapAt,
  withNewEntries,
} from './toolboxLogic';

describe('paths and names', () => {
  it.each([
    ['/a/b/c.docx', '/a/b', 'c.docx'],
    ['C:\\docs\\x.docx', 'C:/docs', 'x.docx'],
    ['name.docx', '.', 'name.docx'],
    ['/top.docx', '.', 'top.docx'],
  ])('%s: folder %s, name %s', (path, dir, name) => {
    expect([parentDir(path), fileNameOf(path)]).toEqual([dir, name]);
  });

  it.each([
    ['/x/Report.DOCX', 'Report'],
    ['/x/a.docx.docx', 'a.docx'],
    ['/x/notes.txt', 'notes.txt'],
  ])('the stem of %s is %s', (path, stem) => expect(docxStem(path)).toBe(stem));

  it('stamps in local time with two digits everywhere', () => {
    expect(outputStamp(new Date(2026, 2, 5, 4, 3, 9))).toBe('_20260305_040309');
  });

  it('names the extraction folder after the first 60 characters of a long stem', () => {
    const stem = 'x'.repeat(60) + 'y'.repeat(15);
    const name = extractFolderName(`/in/${stem}.docx`, '_20260315_142530');
    expect(name).toBe(`${'x'.repeat(60)}-图片提取_20260315_142530`);
    expect(extractFolderName('/in/短.DOCX', '_s')).toBe('短-图片提取_s');
  });

  it.each([
    [0, '0.0 KB'],
    [1536, '1.5 KB'],
    [1048575, '1024.0 KB'],
    [1048576, '1.0 MB'],
    [5 * 1024 ** 3, '5120.0 MB'],
  ])('formatSize(%d) is %s', (bytes, text) => expect(formatSize(bytes)).toBe(text));
});

describe('queues and histories', () => {
  it.each([
    [[], ['/a.docx', '/a.docx'], ['/a.docx']],
    [['/a.docx'], ['/b.docx', '/a.docx'], ['/a.docx', '/b.docx']],
    [['/a.docx', '/b.docx'], [], ['/a.docx', '/b.docx']],
  ])('appending %j to %j gives %j', (queue, chosen, out) => expect(appendUnique(queue, chosen)).toEqual(out));

  it.each([
    [0, 1, ['b', 'a', 'c']],
    [2, 1, ['a', 'c', 'b']],
    [2, 3, ['a', 'b', 'c']],
    [-1, 0, ['a', 'b', 'c']],
  ])('swapping %d and %d', (i, j, out) => expect(swapAt(['a', 'b', 'c'], i, j)).toEqual(out));

  it('puts new entries first and keeps ten', () => {
    const ten = Array.from({ length: 10 }, (_, i) => i);
    expect(withNewEntries(ten, [100])).toEqual([100, 0, 1, 2, 3, 4, 5, 6, 7, 8]);
    expect(withNewEntries([], [1, 2])).toEqual([1, 2]);
    const twelve = Array.from({ length: 12 }, (_, i) => 20 + i);
    expect(withNewEntries(ten, twelve)).toEqual(twelve.slice(0, 10));
  });
});

describe('typed numbers', () => {
  it.each([
    ['3', 1, 3],
    ['', 1, 1],
    ['0', 1, 1],
    ['abc', 80, 80],
    ['-2', 1, -2],
    ['7.9', 1, 7],
    ['9', 3, 9],
  ])('%j with fallback %d reads %d', (text, fallback, n) => expect(readInteger(text, fallback)).toBe(n));
});

describe('the images grid', () => {
  it('7 images at 3 x 2 make 2 pages', () => {
    expect(pageCount(7, perPage(3, 2))).toBe(2);
    expect(pageCount(0, perPage(3, 2))).toBe(1);
    expect(perPage(0, 4)).toBe(1);
  });

  it.each([
    [false, [0, 1, 2, 3, 4, 5]],
    // Down the columns: images 1-2 in the first column, 3-4 in the second.
    [true, [0, 2, 4, 1, 3, 5]],
  ])('vertical first %s fills the 3 x 2 cells with %j', (vertical, pictures) => {
    expect([0, 1, 2, 3, 4, 5].map((m) => cellPicture(m, 3, 2, vertical))).toEqual(pictures);
  });

  it.each([
    [4000, 3000, 10, 400],
    [3000, 4000, 50, 2000],
    [4000, 3000, 100, 0],
    [3, 2, 10, 1],
  ])('%d x %d at %d %% has its long side at %d', (w, h, res, side) => expect(maxSideAt(w, h, res)).toBe(side));
});
