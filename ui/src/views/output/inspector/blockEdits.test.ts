// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { normalizeDocModel, paginate, type DocModel, type GridBlock } from '../../../book';
import { context } from '../../../book/layout/paginateFixtures';
import { findBlock, gridOf, pagesOfBlock } from './blockContext';
import { canResetBlock, resetBlock, setFigureTexts, setGridAxis, setGridFillPct, setSourceSummary } from './blockEdits';

// Shots 1..20 are wide (1600 × 1200); shots 21..30 tall.
const ctx = context({
  images: Object.fromEntries(
    Array.from({ length: 30 }, (_, i) => [
      i + 1,
      i < 20 ? { w: 1600, h: 1200, src: 'w' } : { w: 900, h: 1600, src: 't' },
    ]),
  ),
});
const refs = (...ids: number[]) => ids.map((shotId) => ({ shotId, fileId: 0 }));
const book = (gridRefs: number[], extra: unknown[] = []): DocModel =>
  normalizeDocModel({
    v: 2,
    sections: [{ id: 's1', blocks: [{ id: 'g', kind: 'grid', shotRefs: refs(...gridRefs) }, ...extra] }],
  }) as DocModel;
const shown = (b: DocModel) => {
  const place = findBlock(b, 'g') as { section: DocModel['sections'][0]; block: GridBlock };
  return gridOf(b, place, paginate(b, ctx));
};
const withRefs = (b: DocModel, ids: number[]): DocModel => ({
  ...b,
  sections: [{ ...b.sections[0], blocks: [{ ...(b.sections[0].blocks[0] as GridBlock), shotRefs: refs(...ids) }] }],
});

describe('grid blocks', () => {
  it('a grid set to 3 × 3 by hand keeps it when wide pictures are added; its reset returns the automatic size', () => {
    let b = book([21, 22]);
    expect(shown(b)).toEqual({ rows: 2, cols: 3 });
    b = setGridAxis(b, 'g', shown(b), 'rows', 3);
    b = setGridAxis(b, 'g', shown(b), 'cols', 3);
    expect(shown(b)).toEqual({ rows: 3, cols: 3 });
    b = withRefs(b, [21, 22, 1, 2, 3]);
    expect(shown(b)).toEqual({ rows: 3, cols: 3 });
    expect(canResetBlock(b, b.sections[0].blocks[0])).toBe(true);
    b = resetBlock(b, 'g');
    // Wide and tall together: the smaller automatic size, the wide one (3 × 2) on a tie.
    expect(shown(b)).toEqual({ rows: 3, cols: 2 });
    expect(canResetBlock(b, b.sections[0].blocks[0])).toBe(false);
  });

  it('keeps the other axis as shown, and an empty stepper changes nothing', () => {
    const b = book([1, 2]);
    expect(setGridAxis(b, 'g', { rows: 3, cols: 2 }, 'cols', undefined)).toBe(b);
    const grid = setGridAxis(b, 'g', { rows: 3, cols: 2 }, 'cols', 4).sections[0].blocks[0];
    expect(grid).toMatchObject({ rows: 3, cols: 4, manualLayout: true });
  });

  it('a fill change keeps the fill by hand; reset clears it', () => {
    const b = setGridFillPct(book([1]), 'g', 70);
    expect(b.sections[0].blocks[0]).toMatchObject({ fillPct: 70, manualFill: true });
    expect(resetBlock(b, 'g').sections[0].blocks[0]).not.toHaveProperty('manualFill');
  });
});

describe('other blocks', () => {
  const extra = [
    { id: 'src', kind: 'source' },
    { id: 'blank', kind: 'blank', pages: 3 },
    { id: 'feat', kind: 'feature', showPurpose: false, refs: [{ shotId: 5, purpose: 'old' }] },
    { id: 'cover', kind: 'cover' },
  ];

  it('a source table setting starts from the book summary; reset removes the block summary', () => {
    const start = normalizeDocModel({
      v: 2,
      options: { summary: { fill: 90, showDimension: true } },
      sections: [{ id: 's1', blocks: extra }],
    }) as DocModel;
    const b = setSourceSummary(start, 'src', { showVideoSha: false, fontSize: 8 });
    expect(b.sections[0].blocks[0]).toMatchObject({
      summary: { fill: 90, showDimension: true, showVideoSha: false, fontSize: 8, showVideoTrust: true },
    });
    expect(setSourceSummary(b, 'src', { fontSize: undefined }).sections[0].blocks[0]).not.toHaveProperty(
      'summary.fontSize',
    );
    expect(resetBlock(b, 'src').sections[0].blocks[0]).not.toHaveProperty('summary');
  });

  it.each([
    ['src', false, {}],
    ['blank', true, { pages: 1 }],
    ['feat', true, { showMeta: true, showPurpose: true }],
    ['cover', false, {}],
  ])('%s: reset enabled %s, restores %o', (id, enabled, fields) => {
    const b = book([1], extra);
    const block = findBlock(b, id)!.block;
    expect(canResetBlock(b, block)).toBe(enabled);
    expect(findBlock(resetBlock(b, id), id)!.block).toMatchObject(fields);
  });

  it('a figure keeps a non-blank purpose and note on its ref, a blank one not at all', () => {
    const b = setFigureTexts(book([1], extra), 'feat', 5, { purpose: '  ', note: 'Seen at the door' });
    expect((findBlock(b, 'feat')!.block as { refs: unknown[] }).refs).toEqual([
      { shotId: 5, fileId: 0, note: 'Seen at the door' },
    ]);
  });

  it('counts the pages a block takes in the layout', () => {
    const b = book(
      Array.from({ length: 14 }, (_, i) => i + 1),
      [{ id: 'blank', kind: 'blank', pages: 2 }],
    );
    const layout = paginate(b, ctx);
    expect(pagesOfBlock(layout, 'g')).toBe(3);
    expect(pagesOfBlock(null, 'g')).toBe(0);
  });
});
