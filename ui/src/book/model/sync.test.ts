// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { buildDefaultBook, newDocModel } from './defaultBook';
import { docTexts, DOC_LANGUAGES } from './docTexts';
import { legacyDocOf, readDraftReply, settleLoadedBook, type BookLoadInput } from './load';
import { localizeDocModel, localizedBookSuffix, localizedTitle } from './localize';
import { normalizeDocModel } from './normalize';
import type { BookShot } from './shots';
import { countUnplacedFeatured, resortRefs, syncCategoryGrids, syncFeatured, syncWithShots } from './sync';
import type { DocModel, FeatureBlock, GridBlock } from './types';

const book = (sections: unknown[], options: Record<string, unknown> = {}): DocModel =>
  normalizeDocModel({ v: 2, options, sections }) as DocModel;
const refFor = (id: number) => ({ shotId: id, fileId: 0 });
const ids = (refs: { shotId: number }[]) => refs.map((r) => r.shotId);
const gridOf = (doc: DocModel, s: number) =>
  doc.sections[s].blocks.find((b): b is GridBlock => b.kind === 'grid') as GridBlock;
const featureOf = (doc: DocModel, s: number) =>
  doc.sections[s].blocks.find((b): b is FeatureBlock => b.kind === 'feature');

describe('document texts', () => {
  it('cover the fourteen languages, the others taking the English page words', () => {
    expect(DOC_LANGUAGES).toHaveLength(14);
    expect(docTexts('de-DE')).toMatchObject({
      btToc: 'Inhaltsverzeichnis',
      tblHash: 'SHA-256',
      refPage: '\u3000—\u3000p. {n}',
      pageFieldMid: ' of ',
      listSep: '; ',
    });
    expect(docTexts('xx')).toBe(docTexts('en-US'));
    expect(docTexts('ja-JP').pageOf).toBe('{n} / {t}');
  });
});

describe('localisation', () => {
  it.each([
    ['测试案件 · 证据册', 'en-US', '测试案件 · Vellicor'],
    ['证据册', 'en-US', 'Vellicor'],
    ['测试案件·證據冊', 'zh-CN', '测试案件 · 证据册'],
    ['  · Vellicor', 'zh-Hant', '證據冊'],
    ['Beweisband', 'de-DE', 'Beweisband'],
    ['Fall 1 · Beweisband', 'fr-FR', 'Fall 1 · Beweisband'],
    ['案件 · Recueil de preuves', 'fr-FR', '案件 · Recueil de preuves'],
    ['自定义页眉', 'en-US', '自定义页眉'],
    ['', 'en-US', ''],
  ])('header %j in %s is %j', (text, language, expected) => {
    expect(localizedBookSuffix(text, language)).toBe(expected);
  });

  it.each([
    ['toc', '', 'en-US', 'Contents'],
    ['toc', 'Table of contents', 'zh-CN', '目录'],
    ['source', '内容摘要', 'en-US', 'Exhibit sources'],
    ['feature', '重点图', 'ja-JP', '主要証拠'],
    ['cover', 'Evidence Material', 'zh-Hant', '證據材料'],
    ['notesIndex', '我的索引', 'en-US', '我的索引'],
    ['heading', '', 'en-US', ''],
  ])('%s title %j in %s is %j', (kind, title, language, expected) => {
    expect(localizedTitle(kind, title, language)).toBe(expected);
  });

  it('localises headers, headings and titles, and answers the same book when nothing changes', () => {
    const doc = book([
      {
        id: 's',
        page: { header: { text: '案 · 证据册' } },
        blocks: [
          { id: 'h', kind: 'heading', text: ' 全部截图 ' },
          { id: 't', kind: 'toc', title: '目录' },
        ],
      },
    ]);
    const en = localizeDocModel(doc, 'en-US');
    expect(en.sections[0].page?.header?.text).toBe('案 · Vellicor');
    expect(en.sections[0].blocks.map((b) => ('text' in b ? b.text : 'title' in b ? b.title : ''))).toEqual([
      'All screenshots',
      'Contents',
    ]);
    expect(localizeDocModel(en, 'en-US')).toBe(en);
  });
});

describe('default book', () => {
  const shots: BookShot[] = [
    { id: 1, fileId: 10, seq: 0, timeSecs: 30, name: 'b' },
    { id: 2, fileId: 10, seq: 0, timeSecs: 5, name: 'a' },
    { id: 3, fileId: 11, seq: 1, timeSecs: 1, name: 'c' },
  ];
  const tags = [
    { id: 7, name: '门', nameLong: '门口画面' },
    { id: 8, name: '车' },
    { id: 9, name: '空' },
  ];

  it('makes the front matter and one chapter per carried tag with its shots in image order', () => {
    const doc = buildDefaultBook(
      newDocModel('Letter'),
      shots,
      tags,
      new Map([
        [1, [7]],
        [2, [7, 8]],
      ]),
      '项目',
      ' 案件甲 ',
      'zh-CN',
    );
    expect(doc.page.size).toBe('Letter');
    expect(doc.page.header).toMatchObject({ enabled: true, text: '案件甲 · 证据册' });
    expect(doc.sections.map((s) => s.key)).toEqual(['front', 'cat:7', 'cat:8']);
    expect(doc.sections[0].blocks.map((b) => b.kind)).toEqual(['cover', 'toc', 'source', 'notesIndex']);
    expect(doc.sections[0].blocks[0]).toMatchObject({ title: '证据材料', subtitle: '案件甲' });
    expect(doc.sections[1].page?.header?.text).toBe('门');
    expect(doc.sections[1].blocks[0]).toMatchObject({ kind: 'heading', text: '门口画面', level: 1 });
    expect(ids(gridOf(doc, 1).shotRefs)).toEqual([2, 1]);
    expect(gridOf(doc, 1)).toMatchObject({ rows: 2, cols: 2, autoLayout: true, fillPct: 95, gap: 4 });
  });

  it('puts every shot into one fallback chapter when no shot is tagged, with the smaller grid in mixed layout', () => {
    const seed = {
      ...newDocModel(),
      options: { ...newDocModel().options, mixedLayout: true, imageSort: 'nameDesc' as const },
    };
    const doc = buildDefaultBook(seed, shots, tags, new Map(), 'P', '', 'en-US');
    expect(doc.page.header.text).toBe('P · Vellicor');
    expect(doc.sections.map((s) => s.key)).toEqual(['front', 'cat:fallback']);
    expect(doc.sections[1].blocks[0]).toMatchObject({ text: 'All screenshots' });
    expect(ids(gridOf(doc, 1).shotRefs)).toEqual([3, 1, 2]);
    expect(gridOf(doc, 1)).toMatchObject({ rows: 3, cols: 2 });
  });
});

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
