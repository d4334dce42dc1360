import { describe, expect, it } from 'vitest';
import { book } from '../../../../book/model/bookFixtures';
import { defaultPageStyle, type DocBlock, type LayoutNote } from '../../../../book';
import { blockInactive, blockSummary } from './blockSummary';

const doc = book(
  [
    {
      id: 's0',
      blocks: [
        { id: 'src', kind: 'source', title: '检材清单' },
        { id: 'notes', kind: 'notesIndex' },
        { id: 'g', kind: 'grid', shotRefs: [{ shotId: 1 }, { shotId: 2 }] },
        { id: 'gm', kind: 'grid', manualLayout: true, cols: 3, rows: 3, shotRefs: [{ shotId: 1 }] },
        { id: 'h', kind: 'heading', text: '  ' },
        { id: 't', kind: 'text', text: 'A paragraph that is longer than eighteen characters' },
        { id: 'f', kind: 'feature', title: '重点图', refs: [{ shotId: 1 }] },
        { id: 'p', kind: 'pageSetup', setup: { size: 'A5', landscape: true } },
      ],
    },
  ],
  { structure: { source: false } },
);
const block = (id: string) => doc.sections[0].blocks.find((b) => b.id === id) as DocBlock;
const wide = { w: 1600, h: 900, src: '' };
const ctx = { doc, page: defaultPageStyle(), images: { 1: wide, 2: wide }, language: 'en-US' };

describe('outline rows', () => {
  it.each([
    ['src', 'Exhibit sources'],
    ['g', '2×3 · 2'],
    ['gm', '3×3 · 1'],
    ['h', '—'],
    ['t', 'A paragraph that i'],
    ['f', 'Featured evidence · 1'],
    ['p', 'A5 landscape'],
  ])('%s reads "%s"', (id, want) => {
    expect(blockSummary(block(id), ctx)).toBe(want);
  });

  it('a kind switched off, and a notes index without evidence notes, produce nothing', () => {
    const evidence: LayoutNote = { shotId: 1, shotName: 'a', kind: 'note', purpose: 'evidence', body: 'x' };
    expect(blockInactive(block('src'), doc, [])).toBe(true);
    expect(blockInactive(block('notes'), doc, [])).toBe(true);
    expect(blockInactive(block('notes'), doc, [evidence])).toBe(false);
    expect(blockInactive(block('g'), doc, [])).toBe(false);
  });
});
