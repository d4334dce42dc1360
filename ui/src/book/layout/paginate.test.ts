// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { normalizeDocModel } from '../model/normalize';
import type { DocModel } from '../model/types';
import { paginate } from './paginate';
import type { AnnotationItem, DocLayout, LayoutContext, LayoutNote, LayoutPage, TextItem } from './types';

function context(over: Partial<LayoutContext> = {}): LayoutContext {
  const images: Record<number, { w: number; h: number; src: string }> = {};
  for (let id = 1; id <= 40; id += 1) images[id] = { w: 1600, h: 1200, src: `img-${id}.jpg` };
  const names: Record<number, string> = {};
  for (let id = 1; id <= 40; id += 1) names[id] = `shot-${id}`;
  return {
    images,
    captions: {},
    names,
    notes: [],
    focus: {},
    annotations: {},
    videos: [],
    images2: [],
    language: 'zh-CN',
    dateFormat: 'YYYY-MM-DD',
    ...over,
  };
}

const book = (
  sections: unknown[],
  options: Record<string, unknown> = {},
  page: Record<string, unknown> = {},
): DocModel =>
  normalizeDocModel({ v: 2, options, page: { header: { text: '证据册' }, ...page }, sections }) as DocModel;

const refs = (n: number, from = 1) => Array.from({ length: n }, (_, i) => ({ shotId: from + i }));
const texts = (page: LayoutPage, blockId?: string) =>
  page.items
    .filter((i): i is TextItem => i.kind === 'text' && (blockId === undefined || i.blockId === blockId))
    .map((i) => i.text);
const imagesOn = (page: LayoutPage) => page.items.filter((i) => i.kind === 'image').length;
const footerOf = (layout: DocLayout, index: number) => texts(layout.pages[index], '__footer')[0];

const FRONT = {
  key: 'front',
  blocks: [
    { id: 'cover', kind: 'cover', title: '证据材料', subtitle: '测试案件' },
    { id: 'toc', kind: 'toc' },
    { id: 'src', kind: 'source', title: '检材清单' },
    { id: 'notes', kind: 'notesIndex', title: '备注索引' },
  ],
};
const evidenceNote = (shotId: number, body: string): LayoutNote => ({
  shotId,
  shotName: `shot-${shotId}`,
  kind: 'note',
  purpose: 'evidence',
  body,
});

describe('paginate: grids', () => {
  it('puts 7 refs of a manual 3 x 2 grid on 2 pages, 6 on the first', () => {
    const doc = book([
      { id: 's1', blocks: [{ id: 'g', kind: 'grid', manualLayout: true, cols: 3, rows: 2, shotRefs: refs(7) }] },
    ]);
    const layout = paginate(doc, context());
    expect(layout.pages.map(imagesOn)).toEqual([6, 1]);
    expect(layout.shotPages[6]).toBe(1);
    expect(layout.shotPages[7]).toBe(2);
  });

  it('draws an unknown picture as a placeholder and knows no page for it', () => {
    const doc = book([
      {
        id: 's1',
        blocks: [{ id: 'g', kind: 'grid', manualLayout: true, cols: 2, rows: 2, shotRefs: [{ shotId: 99 }] }],
      },
    ]);
    const layout = paginate(doc, context());
    expect(layout.pages[0].items.filter((i) => i.kind === 'pending')).toHaveLength(1);
    expect(layout.shotPages[99]).toBeUndefined();
  });

  it('draws captions as name, an ideographic blank and the caption', () => {
    const doc = book([
      { id: 's1', blocks: [{ id: 'g', kind: 'grid', manualLayout: true, cols: 2, rows: 2, shotRefs: refs(1) }] },
    ]);
    const layout = paginate(doc, context({ captions: { 1: '门口' } }));
    expect(texts(layout.pages[0], 'g')).toEqual(['shot-1\u3000门口']);
  });

  it('places annotations over the drawn picture only while they are shown', () => {
    const sections = [
      { id: 's1', blocks: [{ id: 'g', kind: 'grid', manualLayout: true, cols: 1, rows: 1, shotRefs: refs(1) }] },
    ];
    // An older "transform" entry is no annotation to draw.
    const annotations: Record<number, AnnotationItem[]> = {
      1: [{ kind: 'rect', x: 0.5, y: 0.5, w: 0.25, h: 0.25 }, { kind: 'transform' } as unknown as AnnotationItem],
    };
    const shown = paginate(book(sections), context({ annotations }));
    const image = shown.pages[0].items.find((i) => i.kind === 'image');
    const rect = shown.pages[0].items.find((i) => i.kind === 'rect');
    expect(image && rect && image.kind === 'image' && rect.kind === 'rect').toBe(true);
    if (image?.kind === 'image' && rect?.kind === 'rect') {
      expect(rect.x).toBeCloseTo(image.x + image.w / 2, 6);
      expect(rect.w).toBeCloseTo(image.w / 4, 6);
      expect(rect.lineWidth).toBeCloseTo(Math.max(0.4, (3 * image.w) / 800), 6);
    }
    const hidden = paginate(book(sections, { showAnnotations: false }), context({ annotations }));
    expect(hidden.pages[0].items.some((i) => i.kind === 'rect')).toBe(false);
  });
});

describe('paginate: the notes index', () => {
  it('makes no page and no contents entry without evidence notes', () => {
    const doc = book([FRONT]);
    const notes = [
      { ...evidenceNote(1, 'x'), purpose: 'cross' },
      { ...evidenceNote(2, 'y'), kind: 'caption' },
    ];
    const layout = paginate(doc, context({ notes }));
    expect(layout.pages).toHaveLength(3);
    expect(layout.headings.map((h) => h.blockId)).toEqual(['src']);
  });

  it('lists evidence notes grouped by shot with the page of the shot', () => {
    const doc = book([
      FRONT,
      { id: 'c1', blocks: [{ id: 'g', kind: 'grid', manualLayout: true, cols: 2, rows: 2, shotRefs: refs(2) }] },
    ]);
    const notes = [evidenceNote(2, '甲'), evidenceNote(2, '乙'), evidenceNote(1, '丙')];
    const layout = paginate(doc, context({ notes }));
    expect(layout.pages).toHaveLength(5);
    expect(texts(layout.pages[3], 'notes')).toEqual([
      '备注索引',
      'shot-2',
      '甲；乙\u3000——\u3000第 5 页',
      'shot-1',
      '丙\u3000——\u3000第 5 页',
    ]);
    expect(layout.headings.map((h) => h.blockId)).toEqual(['src', 'notes']);
  });
});

describe('paginate: page numbers', () => {
  const roman = book(
    [
      FRONT,
      {
        id: 'c1',
        key: 'cat:1',
        blocks: [
          { id: 'h1', kind: 'heading', text: '现场', level: 1 },
          { id: 'g', kind: 'grid', manualLayout: true, cols: 2, rows: 2, shotRefs: refs(8) },
        ],
      },
    ],
    { frontNumbering: 'roman' },
  );
  const notes = [evidenceNote(1, '门口')];

  it('numbers the front matter in roman numerals and the body from 1', () => {
    const layout = paginate(roman, context({ notes }));
    expect(layout.pages).toHaveLength(7);
    expect(layout.pages.map((_, i) => footerOf(layout, i))).toEqual([
      undefined,
      '第 ii 页 / 共 3 页',
      '第 iii 页 / 共 3 页',
      '第 iv 页 / 共 3 页',
      '第 1 页 / 共 3 页',
      '第 2 页 / 共 3 页',
      '第 3 页 / 共 3 页',
    ]);
    expect(texts(layout.pages[0], '__header')).toEqual([]);
  });

  it('labels the contents with roman numerals in the front matter and chapter pages from 1', () => {
    const layout = paginate(roman, context({ notes }));
    expect(layout.headings.map((h) => [h.blockId, h.label, h.chapter])).toEqual([
      ['src', 'iii', undefined],
      ['notes', 'iv', undefined],
      ['h1', '1', '1'],
    ]);
    const tocTexts = texts(layout.pages[1], 'toc');
    expect(tocTexts).toEqual(['目录', '检材清单', 'iii', '备注索引', 'iv', '1. 现场', '1']);
    expect(texts(layout.pages[3], 'notes')).toContain('门口\u3000——\u3000第 1 页');
    expect(texts(layout.pages[4], 'h1')).toEqual(['1. 现场']);
  });

  it('ignores the footer start in contents labels', () => {
    const started = { ...roman, page: { ...roman.page, footer: { ...roman.page.footer, start: 10 } } };
    const layout = paginate(started, context({ notes }));
    expect(footerOf(layout, 4)).toBe('第 10 页 / 共 3 页');
    expect(layout.headings.at(-1)?.label).toBe('1');
  });
});

describe('paginate: contents', () => {
  const chapters = (n: number) =>
    Array.from({ length: n }, (_, i) => ({
      id: `c${i}`,
      blocks: [{ id: `h${i}`, kind: 'heading', text: `第${i}章`, level: 1 }],
    }));

  it('converges when a long contents moves the chapters on, and shows their final pages', () => {
    const doc = book([{ key: 'front', blocks: [{ id: 'toc', kind: 'toc' }] }, ...chapters(40)]);
    const layout = paginate(doc, context());
    const tocPages = layout.pages.filter((p) => p.items.some((i) => i.blockId === 'toc')).length;
    expect(tocPages).toBe(2);
    expect(layout.pages).toHaveLength(42);
    const shown = layout.pages
      .slice(0, 2)
      .flatMap((p) => texts(p, 'toc'))
      .filter((t) => /^\d+$/.test(t));
    expect(shown).toEqual(layout.headings.map((h) => h.label));
    expect(layout.headings[0]).toMatchObject({ text: '第0章', label: '3', chapter: '1' });
  });

  it('writes the note while the contents are not known yet (a single pass)', () => {
    const doc = book([{ key: 'front', blocks: [{ id: 'toc', kind: 'toc' }] }]);
    expect(texts(paginate(doc, context()).pages[0], 'toc')).toEqual(['目录', '（排版完成后自动生成）']);
  });

  it('moves a heading that does not fit to the next page, with its entry', () => {
    const filler = { id: 't', kind: 'text', text: Array.from({ length: 40 }, () => '一行').join('\n') };
    const doc = book([{ id: 's1', blocks: [filler, { id: 'h', kind: 'heading', text: '结论', level: 2 }] }]);
    const layout = paginate(doc, context());
    expect(layout.pages).toHaveLength(2);
    expect(texts(layout.pages[1], 'h')).toEqual(['结论']);
    expect(layout.headings).toEqual([expect.objectContaining({ blockId: 'h', page: 2, label: '2' })]);
  });

  it('numbers chapter headings by exported section, skipping hidden ones', () => {
    const doc = book([
      { id: 'f', blocks: [{ id: 'h0', kind: 'heading', text: '前言', level: 1 }] },
      { id: 'x', exportEnabled: false, blocks: [{ id: 'hx', kind: 'heading', text: '隐藏', level: 1 }] },
      {
        id: 'a',
        blocks: [
          { id: 'ha', kind: 'heading', text: '甲', level: 1 },
          { id: 'hb', kind: 'heading', text: '乙', level: 1 },
          { id: 'hc', kind: 'heading', text: '丙', level: 2 },
        ],
      },
    ]);
    const layout = paginate(doc, context());
    expect(layout.pages.flatMap((p) => texts(p).filter((t) => t !== '证据册' && !t.startsWith('第 ')))).toEqual([
      '前言',
      '1. 甲',
      '1.1 乙',
      '丙',
    ]);
    expect(layout.headings.map((h) => h.chapter)).toEqual([undefined, '1', '1.1', undefined]);
    expect(layout.sections.map((s) => s.id)).toEqual(['f', 'a']);
  });

  it('gives a feature block after a half-filled page the page of its first picture', () => {
    const doc = book(
      [
        {
          id: 's1',
          blocks: [
            { id: 'h', kind: 'heading', text: '现场', level: 1 },
            { id: 'fe', kind: 'feature', title: '重点图', breakBefore: false, refs: refs(2) },
          ],
        },
      ],
      {},
      {},
    );
    const layout = paginate(doc, context({ focus: { 1: { purpose: '证明在场' } } }));
    expect(layout.pages).toHaveLength(3);
    expect(layout.headings.find((h) => h.blockId === 'fe')).toMatchObject({ text: '重点证据', level: 2, page: 2 });
    expect(texts(layout.pages[1], 'fe')).toEqual(['重点证据 · 现场', 'shot-1', '证明目的：证明在场']);
    expect(texts(layout.pages[2], 'fe')).toEqual(['shot-2']);
  });
});

describe('paginate: pages', () => {
  it('gives a landscape page setup the landscape size, and the book one empty page when nothing is laid out', () => {
    const doc = book([
      {
        id: 's1',
        blocks: [
          { id: 't1', kind: 'text', text: '竖版' },
          { id: 'ps', kind: 'pageSetup', setup: { landscape: true } },
          { id: 't2', kind: 'text', text: '横版' },
        ],
      },
    ]);
    const layout = paginate(doc, context());
    expect(layout.pages.map((p) => [Math.round(p.w), Math.round(p.h)])).toEqual([
      [595, 842],
      [842, 595],
    ]);
    const empty = paginate(book([{ id: 's1', exportEnabled: false, blocks: [] }]), context());
    expect(empty.pages).toHaveLength(1);
    expect(empty.pages[0].sectionId).toBe('s1');
  });

  it('fills blank pages and starts the next block on a fresh page', () => {
    const doc = book([
      {
        id: 's1',
        blocks: [
          { id: 'b', kind: 'blank', pages: 2, note: '此页空白' },
          { id: 't', kind: 'text', text: '正文' },
          { id: 'b2', kind: 'blank', pages: 1 },
        ],
      },
    ]);
    const layout = paginate(doc, context());
    expect(layout.pages.map((p) => texts(p).filter((t) => t !== '证据册' && !t.startsWith('第 ')))).toEqual([
      ['此页空白'],
      [],
      ['正文'],
      [],
    ]);
  });

  it("lays out the exhibit sources as tables with the profile's sizes", () => {
    const doc = book([
      { id: 's1', key: 'front', blocks: [{ id: 'src', kind: 'source', title: '材料来源', showImages: false }] },
    ]);
    const videos = [
      {
        name: '监控',
        files: [
          {
            name: 'a.mp4',
            sizeBytes: 1_500_000,
            durationSec: 3725,
            hash: 'ab',
            trust: [
              { name: 't', value: 'v1' },
              { name: 'u', value: 'v2' },
            ],
          },
        ],
      },
    ];
    const layout = paginate(doc, context({ videos, terms: { exhibitListTitle: '证据清单', trustLabel: '可信标识' } }));
    expect(texts(layout.pages[0], 'src')).toEqual([
      '证据清单',
      '视频文件',
      '#',
      '文件名',
      '大小',
      '时长',
      '可信标识',
      'SHA-256',
      '1',
      'a.mp4',
      '1.5 MB',
      '01:02:05',
      'v1；v2',
      'ab',
    ]);
  });
});
