import { describe, expect, it } from 'vitest';
import { book } from '../../../../book/model/bookFixtures';
import type { DocModel, HeadingBlock } from '../../../../book';
import {
  addBlankTo,
  addBlock,
  moveBlock,
  removeBlock,
  setBlockText,
  toggleAllSections,
  toggleSection,
} from './outlineOps';

const doc = (): DocModel =>
  book([
    {
      id: 'front',
      key: 'front',
      blocks: [
        { id: 'cover', kind: 'cover' },
        { id: 'toc', kind: 'toc' },
      ],
    },
    {
      id: 'ch1',
      key: 'cat:1',
      blocks: [
        { id: 'h1', kind: 'heading', text: 'Vehicles', level: 1 },
        { id: 'g1', kind: 'grid', shotRefs: [{ shotId: 1 }] },
        { id: 'g2', kind: 'grid', shotRefs: [{ shotId: 2 }] },
      ],
    },
    { id: 'ch2', key: 'cat:2', blocks: [{ id: 'g3', kind: 'grid', shotRefs: [{ shotId: 3 }] }] },
  ]);
const order = (d: DocModel, s: number) => d.sections[s].blocks.map((b) => b.id);

describe('moving and removing blocks', () => {
  it.each([
    ['h1', -1, ['h1', 'g1', 'g2']],
    ['g2', 1, ['h1', 'g1', 'g2']],
    ['g1', -1, ['g1', 'h1', 'g2']],
    ['g1', 1, ['h1', 'g2', 'g1']],
  ] as const)('%s by %i', (id, dir, want) => {
    const before = doc();
    const after = moveBlock(before, id, dir);
    expect(order(after, 1)).toEqual(want);
    // A move at the ends leaves the very same book, so that no undo step is recorded.
    if (want.join() === 'h1,g1,g2') expect(after).toBe(before);
  });

  it('removes a block from its own section only', () => {
    const after = removeBlock(doc(), 'g1');
    expect(order(after, 1)).toEqual(['h1', 'g2']);
    expect(order(after, 0)).toEqual(['cover', 'toc']);
  });
});

describe('showing and hiding sections', () => {
  it('the header eye shows every section when all are hidden, else hides all', () => {
    let d = doc();
    d = toggleSection(d, 'ch1');
    expect(d.sections.map((s) => s.exportEnabled)).toEqual([undefined, false, undefined]);
    d = toggleAllSections(d);
    expect(d.sections.every((s) => s.exportEnabled === false)).toBe(true);
    d = toggleAllSections(d);
    expect(d.sections.map((s) => 'exportEnabled' in s)).toEqual([false, false, false]);
  });
});

describe('adding blocks', () => {
  it('a heading in a chapter with a level-1 heading is level 2 and lands after the selected block', () => {
    const { doc: d, id } = addBlock(doc(), 'heading', { sectionId: null, blockId: 'g1' }, 'en-US');
    expect(order(d, 1)).toEqual(['h1', 'g1', id, 'g2']);
    const added = d.sections[1].blocks[2] as HeadingBlock;
    expect(added).toMatchObject({ kind: 'heading', level: 2, text: 'Chapter heading', inToc: true });
  });

  it('a heading in a chapter without one is level 1 at its end; the first section without a selection', () => {
    const inCh2 = addBlock(doc(), 'heading', { sectionId: 'ch2', blockId: 'g1' }, 'zh-CN');
    expect(order(inCh2.doc, 2)).toEqual(['g3', inCh2.id]);
    expect(inCh2.doc.sections[2].blocks[1]).toMatchObject({ level: 1, text: '章节标题' });
    const none = addBlock(doc(), 'text', { sectionId: null, blockId: null }, 'en-US');
    expect(order(none.doc, 0)).toEqual(['cover', 'toc', none.id]);
    expect(none.doc.sections[0].blocks[2]).toMatchObject({
      kind: 'text',
      text: 'Paragraph',
      align: 'left',
      indentFirst: true,
    });
  });

  it('"+ blank page" goes after the selected block of its section, else at its end', () => {
    const after = addBlankTo(doc(), 'ch1', 'h1', 'en-US');
    expect(order(after.doc, 1)).toEqual(['h1', after.id, 'g1', 'g2']);
    expect(after.doc.sections[1].blocks[1]).toMatchObject({ kind: 'blank', pages: 1, note: '' });
    const atEnd = addBlankTo(doc(), 'ch2', 'h1', 'en-US');
    expect(order(atEnd.doc, 2)).toEqual(['g3', atEnd.id]);
  });
});

describe('text of a block', () => {
  it('replaces a heading text; the same text leaves the same book', () => {
    const d = doc();
    expect((setBlockText(d, 'h1', 'Cars').sections[1].blocks[0] as HeadingBlock).text).toBe('Cars');
    expect(setBlockText(d, 'h1', 'Vehicles')).toBe(d);
    expect(setBlockText(d, 'g1', 'x')).toBe(d);
  });
});
