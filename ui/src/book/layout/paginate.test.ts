// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { paginate } from './paginate';
import type { AnnotationItem } from './types';
import { context, book, refs, texts, imagesOn, footerOf, FRONT, evidenceNote } from './paginateFixtures';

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

  it('draws captions as name, an ideographic blank and the caption, in grids and under key images', () => {
    const doc = book([
      {
        id: 's1',
        blocks: [
          { id: 'g', kind: 'grid', manualLayout: true, cols: 2, rows: 2, shotRefs: refs(2) },
          { id: 'f', kind: 'feature', refs: [{ shotId: 1 }] },
        ],
      },
    ]);
    const layout = paginate(doc, context({ captions: { 1: '门口' } }));
    expect(texts(layout.pages[0], 'g')).toEqual(['shot-1\u3000门口', 'shot-2']);
    expect(texts(layout.pages[1], 'f')).toEqual(['shot-1\u3000门口']);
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

  it('lists the evidence notes of the shots the document shows, in document order, grouped by shot', () => {
    const doc = book([
      FRONT,
      {
        id: 'c1',
        blocks: [
          { id: 'f', kind: 'feature', refs: [{ shotId: 4 }] },
          { id: 'g', kind: 'grid', manualLayout: true, cols: 2, rows: 2, shotRefs: refs(2) },
        ],
      },
      {
        id: 'c2',
        exportEnabled: false,
        blocks: [{ id: 'g2', kind: 'grid', shotRefs: [{ shotId: 3 }] }],
      },
    ]);
    // Notes come by screenshot time across videos; shot 3 is hidden and shot 9 is in no block.
    const notes = ['3:隐', '2:甲', '1:丙', '9:外', '2:乙', '4:丁'].map((n) => evidenceNote(Number(n[0]), n.slice(2)));
    const layout = paginate(doc, context({ notes }));
    expect(layout.pages).toHaveLength(6);
    expect(texts(layout.pages[3], 'notes')).toEqual([
      '备注索引',
      'shot-4',
      '丁\u3000——\u3000第 5 页',
      'shot-1',
      '丙\u3000——\u3000第 6 页',
      'shot-2',
      '甲；乙\u3000——\u3000第 6 页',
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
