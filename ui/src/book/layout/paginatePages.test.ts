// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { paginate } from './paginate';
import { context, book, refs, texts } from './paginateFixtures';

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
