// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { normalizeDocModel, type DocModel } from '../../../book';
import {
  isContentDefault,
  isGridDefault,
  isHeaderFooterDefault,
  isLayoutDefault,
  parseMarginText,
  resetContent,
  resetHeaderFooter,
  resetLayout,
  setAllMargins,
  setBodySize,
  setGridDefault,
  setHeader,
  setOrientationGrid,
  setPaper,
  setStructure,
  setTablePadding,
} from './globalEdits';

const book = (options: Record<string, unknown> = {}, page: Record<string, unknown> = {}): DocModel =>
  normalizeDocModel({ v: 2, options, page, sections: [{ id: 's1', blocks: [] }] }) as DocModel;

describe('the grid-for-orientation default box', () => {
  // On portrait A4 with default margins the automatic size is 3 × 2 for wide and 2 × 3 for tall images.
  it.each([
    ['nothing stored', {}, true, true],
    ['the automatic size stored', { landscapeRows: 3, landscapeCols: 2 }, true, true],
    ['another wide size', { landscapeRows: 3, landscapeCols: 3 }, false, true],
    ['one tall axis changed', { portraitCols: 4 }, true, false],
    ['the wide flag set off', { landscapeDefault: false }, false, true],
  ])('%s', (_name, orientationLayout, wide, tall) => {
    const b = book({ orientationLayout });
    expect([isGridDefault(b, 'landscape'), isGridDefault(b, 'portrait')]).toEqual([wide, tall]);
  });

  it('checking stores the automatic size and drops the flag; unchecking sets the flag', () => {
    const custom = book({ orientationLayout: { landscapeRows: 5, landscapeCols: 5, landscapeDefault: false } });
    const checked = setGridDefault(custom, 'landscape', true);
    expect(checked.options.orientationLayout).toEqual({ landscapeRows: 3, landscapeCols: 2 });
    expect(isGridDefault(checked, 'landscape')).toBe(true);
    const unchecked = setGridDefault(checked, 'landscape', false);
    expect(unchecked.options.orientationLayout).toEqual({
      landscapeRows: 3,
      landscapeCols: 2,
      landscapeDefault: false,
    });
    expect(isGridDefault(unchecked, 'landscape')).toBe(false);
  });

  it.each([
    ['landscape', 'rows', undefined, { landscapeRows: 2 }],
    ['landscape', 'cols', undefined, { landscapeCols: 3 }],
    ['portrait', 'rows', undefined, { portraitRows: 3 }],
    ['portrait', 'cols', undefined, { portraitCols: 2 }],
    ['portrait', 'cols', 4.6, { portraitCols: 5 }],
    ['landscape', 'rows', 14, { landscapeRows: 10 }],
  ] as const)('%s %s stepper given %s stores %o', (orientation, axis, value, stored) => {
    expect(setOrientationGrid(book(), orientation, axis, value).options.orientationLayout).toEqual(stored);
  });
});

describe('layout fields', () => {
  it.each([
    ['40', 40],
    ['0', 1],
    ['150', 100],
    ['', 56],
    ['wide', 56],
  ])('margin text "%s" → %i on all four sides', (text, points) => {
    const m = setAllMargins(book(), parseMarginText(text)).page.margin;
    expect([m.top, m.right, m.bottom, m.left]).toEqual([points, points, points, points]);
  });

  it('answers the same book when a value does not change', () => {
    const b = book();
    expect(setPaper(b, 'A4')).toBe(b);
    expect(setAllMargins(b, 56)).toBe(b);
    expect(setStructure(b, 'toc', true)).toBe(b);
    expect(setGridDefault(b, 'portrait', false)).not.toBe(b);
  });
});

describe('group resets', () => {
  it.each([
    ['paper', (b: DocModel) => setPaper(b, 'Letter')],
    ['top margin', (b: DocModel) => setAllMargins(b, 40)],
    ['body size', (b: DocModel) => setBodySize(b, 12)],
    ['orientation override', (b: DocModel) => setOrientationGrid(b, 'portrait', 'rows', 3)],
    ['table padding', (b: DocModel) => setTablePadding(b, 90)],
  ])('layout: a changed %s enables the reset, which restores the defaults', (_name, change) => {
    const changed = change(book({}, { header: { text: 'Case · 证据册' } }));
    expect(isLayoutDefault(changed)).toBe(false);
    const reset = resetLayout(changed);
    expect(isLayoutDefault(reset)).toBe(true);
    expect(reset.page.header.text).toBe('Case · 证据册');
  });

  it('content: a structure block switched off enables the reset, which switches every option back on', () => {
    const changed = book({
      structure: { toc: false },
      showAnnotations: false,
      featureDefaults: { showPurpose: false },
    });
    expect(isContentDefault(book())).toBe(true);
    expect(isContentDefault(changed)).toBe(false);
    const reset = resetContent(changed);
    expect(isContentDefault(reset)).toBe(true);
    expect(reset.options.structure).toEqual({ cover: true, toc: true, source: true, notesIndex: true });
  });

  it('header and footer: a header text enables the reset, which keeps the front numbering', () => {
    const fresh = book({ frontNumbering: 'roman' }, { header: { text: '证据册' } });
    const changed = setHeader(fresh, { text: 'Case · 证据册' });
    expect(isHeaderFooterDefault(fresh)).toBe(true);
    expect(isHeaderFooterDefault(changed)).toBe(false);
    const reset = resetHeaderFooter(changed);
    expect(isHeaderFooterDefault(reset)).toBe(true);
    expect(reset.options.frontNumbering).toBe('roman');
  });
});
