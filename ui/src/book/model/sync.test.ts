// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { legacyDocOf, readDraftReply, settleLoadedBook, type BookLoadInput } from './load';
import type { BookShot } from './shots';
import { countUnplacedFeatured, resortRefs, syncCategoryGrids, syncFeatured, syncWithShots } from './sync';
import type { FeatureBlock } from './types';
import { book, refFor, ids, gridOf, featureOf } from './bookFixtures';

describe('featured and category synchronisation', () => {
  const chapter = () =>
    book([
      {
        id: 's',
        key: 'cat:1',
        blocks: [
          { id: 'h', kind: 'heading', text: '重点图' },
          { id: 'g', kind: 'grid', shotRefs: [{ shotId: 1 }, { shotId: 2 }, { shotId: 3 }] },
          {
            id: 'f',
            kind: 'feature',
            title: '重点证据',
            refs: [{ shotId: 4, featured: true }, { shotId: 5 }],
            showPurpose: false,
          },
          { id: 'f2', kind: 'feature', refs: [{ shotId: 6 }] },
        ],
      },
    ]);

  it('keeps the still-featured refs, moves featured shots from the grids to the end and drops other feature blocks', () => {
    const doc = syncFeatured(chapter(), [4, 2, 9], refFor);
    expect(doc.sections[0].blocks.map((b) => b.id)).toEqual(['g', 'f']);
    expect(ids(gridOf(doc, 0).shotRefs)).toEqual([1, 3]);
    const feature = featureOf(doc, 0) as FeatureBlock;
    expect(feature.refs).toEqual([
      { shotId: 4, fileId: 0, featured: true },
      { shotId: 2, fileId: 0, featured: true },
    ]);
    expect(feature).toMatchObject({ breakBefore: false, showPurpose: false, title: '重点证据' });
    expect(doc.sections[1].blocks[0]).toMatchObject({
      kind: 'feature',
      title: '重点图',
      refs: [{ shotId: 9, fileId: 0, featured: true }],
    });
    expect(syncFeatured(doc, [4, 2, 9], refFor)).toBe(doc);
    expect(countUnplacedFeatured(chapter(), [4, 2, 9])).toBe(2);
  });

  it('removes the feature blocks of a section without featured shots', () => {
    const doc = syncFeatured(chapter(), [], refFor);
    expect(doc.sections[0].blocks.map((b) => b.id)).toEqual(['g']);
  });

  describe('a feature block moved above the grid stays there', () => {
    const moved = () =>
      book([
        {
          id: 's',
          key: 'cat:1',
          blocks: [
            { id: 'h1', kind: 'heading', text: '甲' },
            { id: 'f', kind: 'feature', title: '重点证据', refs: [{ shotId: 1, featured: true }] },
            { id: 'g', kind: 'grid', shotRefs: [{ shotId: 2 }, { shotId: 3 }] },
            { id: 't', kind: 'text', text: '说明' },
          ],
        },
      ]);
    const shots: BookShot[] = [1, 2, 3].map((id) => ({ id, fileId: 0, seq: 0, timeSecs: id, name: `${id}` }));
    const tagged = new Map([1, 2, 3].map((id) => [id, [1]]));
    const order = (doc: ReturnType<typeof moved>) => doc.sections[0].blocks.map((b) => b.id);
    it.each([
      ['nothing to gather', (d: ReturnType<typeof moved>) => syncFeatured(d, [1], refFor), [1]],
      ['a grid shot newly featured', (d: ReturnType<typeof moved>) => syncFeatured(d, [1, 3], refFor), [1, 3]],
      [
        'the combined refresh',
        (d: ReturnType<typeof moved>) =>
          syncWithShots(
            d,
            shots.map((s) => ({ ...s, featured: s.id !== 2 })),
            tagged,
          ),
        [1, 3],
      ],
      [
        'a load of the stored book',
        (d: ReturnType<typeof moved>) =>
          settleLoadedBook({
            stored: d,
            inMemory: null,
            shots: shots.map((s) => ({ ...s, featured: s.id === 1 })),
            tags: [{ id: 1, name: '甲' }],
            tagsOfShot: tagged,
            caseName: '',
            projectName: '项目',
            bookTitle: '证据册',
            language: 'zh-CN',
            paper: 'A4',
            font: { size: 10.5 },
          }).model,
        [1],
      ],
    ])('%s', (_, run, featured) => {
      const doc = run(moved());
      expect(order(doc)).toEqual(['h1', 'f', 'g', 't']);
      expect(ids((featureOf(doc, 0) as FeatureBlock).refs)).toEqual(featured);
      expect(run(doc)).toEqual(doc);
    });
  });

  it("gives a category grid exactly its tag's shots in project order, keeping existing refs", () => {
    const doc = book([
      {
        id: 's',
        key: 'cat:1',
        blocks: [{ id: 'g', kind: 'grid', shotRefs: [{ shotId: 3, purpose: 'p' }, { shotId: 8 }] }],
      },
      { id: 'o', key: 'other', blocks: [{ id: 'g2', kind: 'grid' }] },
    ]);
    const shots: BookShot[] = [1, 2, 3].map((id) => ({ id, fileId: 5, seq: 0, timeSecs: id, name: `${id}` }));
    const synced = syncCategoryGrids(
      doc,
      shots,
      new Map([
        [1, [1]],
        [3, [1, 2]],
      ]),
    );
    expect(gridOf(synced, 0).shotRefs).toEqual([
      { shotId: 1, fileId: 5 },
      { shotId: 3, fileId: 0, purpose: 'p' },
    ]);
    expect(synced.sections[1]).toBe(doc.sections[1]);
    expect(
      syncCategoryGrids(
        synced,
        shots,
        new Map([
          [1, [1]],
          [3, [1, 2]],
        ]),
      ),
    ).toBe(synced);
    expect(
      syncWithShots(
        synced,
        shots.map((s) => ({ ...s, featured: s.id === 3 })),
        new Map([
          [1, [1]],
          [3, [1]],
        ]),
      ).sections[0].blocks.map((b) => b.kind),
    ).toEqual(['grid', 'feature']);
  });

  it('re-sorts refs by the image order, keeping unknown shots in place and unchanged blocks as they are', () => {
    const doc = book(
      [
        {
          id: 's',
          blocks: [
            { id: 'g', kind: 'grid', shotRefs: [{ shotId: 3 }, { shotId: 99 }, { shotId: 1 }, { shotId: 2 }] },
            { id: 'g2', kind: 'grid', shotRefs: [{ shotId: 1 }] },
          ],
        },
      ],
      { imageSort: 'pointDesc' },
    );
    const shots: BookShot[] = [
      { id: 1, fileId: 0, seq: 0, timeSecs: 10, name: 'x' },
      { id: 2, fileId: 0, seq: 1, timeSecs: 0, name: 'y' },
      { id: 3, fileId: 0, seq: 0, timeSecs: null, name: 'z' },
    ];
    const sorted = resortRefs(doc, shots);
    expect(ids(gridOf(sorted, 0).shotRefs)).toEqual([2, 99, 1, 3]);
    expect(sorted.sections[0].blocks[1]).toBe(doc.sections[0].blocks[1]);
    expect(resortRefs(sorted, shots)).toBe(sorted);
  });
});

describe('loading a book', () => {
  const shots: BookShot[] = [
    { id: 1, fileId: 1, seq: 0, timeSecs: 1, name: 'a', featured: true },
    { id: 2, fileId: 1, seq: 0, timeSecs: 2, name: 'b' },
  ];
  const input = (over: Partial<BookLoadInput>): BookLoadInput => ({
    stored: null,
    inMemory: null,
    shots,
    tags: [
      { id: 1, name: '甲' },
      { id: 2, name: '乙' },
    ],
    tagsOfShot: new Map(),
    caseName: '案件',
    projectName: '项目',
    bookTitle: '证据册',
    language: 'zh-CN',
    paper: 'A4',
    font: { size: 10.5 },
    ...over,
  });

  it('reads a draft reply and the legacy value', () => {
    const text = JSON.stringify({ v: 2, sections: [{ id: 'x' }] });
    expect(readDraftReply([text, 4])).toMatchObject({ revision: 4, model: { v: 2 } });
    expect(readDraftReply(['{bad', 4])).toEqual({ model: null, revision: 4 });
    expect(readDraftReply(null)).toEqual({ model: null, revision: null });
    expect(legacyDocOf(JSON.stringify({ doc: { v: 1, sections: [{}] } }))?.v).toBe(2);
    expect(legacyDocOf({ doc: { v: 3, sections: [{}] } })).toBeNull();
  });

  it('builds the default book when nothing is stored, with featured shots gathered', () => {
    const { model } = settleLoadedBook(input({}));
    expect(model.sections.map((s) => s.key)).toEqual(['front', 'cat:fallback']);
    expect(ids(gridOf(model, 1).shotRefs)).toEqual([2]);
    expect(ids((featureOf(model, 1) as FeatureBlock).refs)).toEqual([1]);
  });

  it('discards a stored book without any shot while the project has shots, with a diagnostic', () => {
    const stored = book([{ id: 's', blocks: [{ id: 't', kind: 'toc' }] }]);
    const { model, diagnostics } = settleLoadedBook(input({ stored }));
    expect(model.sections).toHaveLength(2);
    expect(diagnostics).toEqual([{ code: 'DOC_PREVIEW_NOIMG', detail: 'shots=2 sections=1 kinds=toc' }]);
  });

  it('adjusts the header and chapter headers to the names and localises the book', () => {
    const stored = book([
      { id: 'f', blocks: [{ id: 'c', kind: 'cover', subtitle: '项目' }] },
      {
        id: 'c1',
        blocks: [
          { id: 'h', kind: 'heading', text: '现场' },
          { id: 'g', kind: 'grid', shotRefs: [{ shotId: 2 }] },
        ],
      },
    ]);
    const { model } = settleLoadedBook(
      input({
        stored: { ...stored, page: { ...stored.page, header: { ...stored.page.header, text: '项目 · 证据册' } } },
        language: 'en-US',
      }),
    );
    expect(model.page.header.text).toBe('案件 · Vellicor');
    expect(model.sections[0].blocks[0]).toMatchObject({ subtitle: '案件' });
    expect(model.sections[1].page?.header).toEqual({ enabled: true, text: '现场' });
  });

  it('rebuilds an all-screenshots book by tags once shots carry two tags', () => {
    const stored = book([
      { id: 'f', key: 'front', blocks: [] },
      {
        id: 'c1',
        blocks: [
          { id: 'h', kind: 'heading', text: '全部截图' },
          { id: 'g', kind: 'grid', shotRefs: [{ shotId: 2 }] },
        ],
      },
    ]);
    const plain = shots.map((s) => ({ ...s, featured: false }));
    const tagsOfShot = new Map([
      [1, [1]],
      [2, [2]],
    ]);
    expect(settleLoadedBook(input({ stored, shots: plain })).model.sections.map((s) => s.key)).toEqual([
      'front',
      undefined,
    ]);
    expect(settleLoadedBook(input({ stored, shots: plain, tagsOfShot })).model.sections.map((s) => s.key)).toEqual([
      'front',
      'cat:1',
      'cat:2',
    ]);
  });
});
