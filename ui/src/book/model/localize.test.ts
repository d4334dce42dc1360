// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { buildDefaultBook, newDocModel } from './defaultBook';
import { docTexts, DOC_LANGUAGES } from './docTexts';
import { localizeDocModel, localizedBookSuffix, localizedTitle } from './localize';
import type { BookShot } from './shots';
import { book, ids, gridOf } from './bookFixtures';

describe('document texts', () => {
  it('cover the fourteen languages, the others taking the English page reference', () => {
    expect(DOC_LANGUAGES).toHaveLength(14);
    expect(docTexts('de-DE')).toMatchObject({
      btToc: 'Inhaltsverzeichnis',
      tblHash: 'SHA-256',
      refPage: '\u3000—\u3000p. {n}',
      pageOf: 'Seite {n} von {t}',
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
