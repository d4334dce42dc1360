// @vitest-environment node
import { strFromU8, unzipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { normalizeDocModel } from '../../model/normalize';
import type { DocModel } from '../../model/types';
import { paginate } from '../../layout/paginate';
import type { LayoutContext, LayoutNote } from '../../layout/types';
import type { RenderedImage } from '../renderShotImage';
import { exportDocx } from './exportDocx';

// The smallest PNG (1 x 1); the writer takes the pixel size from the rendered record.
const PNG = Uint8Array.from(
  atob('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=='),
  (c) => c.charCodeAt(0),
);
const picture = (w: number, h: number): RenderedImage => ({ bytes: PNG, mime: 'image/png', w, h });

const notes: LayoutNote[] = [{ shotId: 1, shotName: 'shot-1', kind: 'note', purpose: 'evidence', body: '门口' }];

function fixture(options: Record<string, unknown> = {}, extraSections: unknown[] = []): DocModel {
  return normalizeDocModel({
    v: 2,
    options: { frontNumbering: 'roman', ...options },
    page: { header: { text: '测试案件 · 证据册' } },
    sections: [
      {
        id: 'f',
        key: 'front',
        blocks: [
          { id: 'cv', kind: 'cover', title: '证据材料', subtitle: '测试案件', date: '2025-03-05' },
          { id: 'toc', kind: 'toc' },
          { id: 'src', kind: 'source', title: '检材清单' },
          { id: 'ni', kind: 'notesIndex', title: '备注索引' },
        ],
      },
      {
        id: 'c1',
        key: 'cat:1',
        blocks: [
          { id: 'h1', kind: 'heading', text: '现场', level: 1 },
          {
            id: 'g1',
            kind: 'grid',
            manualLayout: true,
            cols: 2,
            rows: 3,
            shotRefs: [1, 2, 3, 4, 5].map((shotId) => ({ shotId })),
          },
        ],
      },
      ...extraSections,
    ],
  }) as DocModel;
}

async function exported(book: DocModel, language = 'zh-CN', withNotes = notes, over: Partial<LayoutContext> = {}) {
  const images = new Map([1, 2, 3, 4, 5].map((id) => [id, picture(1600, 1200)]));
  const ctx: LayoutContext = {
    images: Object.fromEntries([1, 2, 3, 4, 5].map((id) => [id, { w: 1600, h: 1200, src: '' }])),
    captions: { 2: '车辆' },
    names: { 1: 'shot-1', 2: 'shot-2' },
    notes: withNotes,
    focus: {},
    annotations: {},
    videos: [{ name: 'v', files: [{ name: 'a.mp4', sizeBytes: 3 * 2 ** 20, durationSec: 61, hash: 'ff', trust: [] }] }],
    images2: [],
    language,
    ...over,
  };
  const layout = paginate(book, ctx);
  const bytes = await exportDocx(book, { ...ctx, images, layout });
  const files = unzipSync(bytes);
  const text = (name: string) => strFromU8(files[name]);
  return { layout, bytes, files, text, document: text('word/document.xml') };
}

const count = (xml: string, re: RegExp) => (xml.match(re) ?? []).length;

/** Each entry's compression method (0 stored, 8 deflated), from the ZIP's local headers. */
function entryMethods(zip: Uint8Array): Map<string, number> {
  const view = new DataView(zip.buffer, zip.byteOffset, zip.byteLength);
  const methods = new Map<string, number>();
  for (let at = 0; view.getUint32(at, true) === 0x04034b50;) {
    const nameLength = view.getUint16(at + 26, true);
    const name = strFromU8(zip.subarray(at + 30, at + 30 + nameLength));
    methods.set(name, view.getUint16(at + 8, true));
    at += 30 + nameLength + view.getUint16(at + 28, true) + view.getUint32(at + 18, true);
  }
  return methods;
}

describe('exportDocx', () => {
  it('writes a lower-roman front section and decimal body numbering from 1', async () => {
    const { document } = await exported(fixture());
    const numbering = [...document.matchAll(/<w:pgNumType([^>]*)\/>/g)].map((m) => m[1].trim());
    expect(numbering).toEqual(['w:start="1" w:fmt="lowerRoman"', 'w:start="1" w:fmt="decimal"']);
    expect(document).toContain('<w:titlePg/>');
  });

  it('counts on in body sections after the first when the front matter is numbered apart', async () => {
    const chapter2 = { id: 'c2', key: 'cat:2', blocks: [{ id: 'h2', kind: 'heading', text: '车辆', level: 1 }] };
    const two = await exported(fixture({}, [chapter2]));
    const numbering = [...two.document.matchAll(/<w:pgNumType([^>]*)\/>/g)].map((m) => m[1].trim());
    expect(numbering).toEqual(['w:start="1" w:fmt="lowerRoman"', 'w:start="1" w:fmt="decimal"', 'w:fmt="decimal"']);
  });

  it('writes the zh-CN footer words around the PAGE and NUMPAGES fields', async () => {
    const { files, text } = await exported(fixture());
    const footers = Object.keys(files)
      .filter((n) => /^word\/footer\d+\.xml$/.test(n))
      .map(text);
    const runs = footers.map((x) =>
      [
        ...x.matchAll(
          /<w:t xml:space="preserve">([^<]*)<\/w:t>|<w:instrText xml:space="preserve">([^<]*)<\/w:instrText>/g,
        ),
      ].map((m) => m[1] ?? m[2]),
    );
    expect(runs).toContainEqual(['第 ', 'PAGE', ' 页 / 共 ', 'NUMPAGES', ' 页']);
  });

  it('writes the English footer words for en-US', async () => {
    const { files, text } = await exported(fixture(), 'en-US');
    const footers = Object.keys(files)
      .filter((n) => /^word\/footer\d+\.xml$/.test(n))
      .map(text)
      .join('');
    expect(footers).toMatch(/Page <\/w:t>.*PAGE.* of <\/w:t>.*NUMPAGES/);
  });

  it('bookmarks the contents targets and links the contents entries to them', async () => {
    const { document, layout } = await exported(fixture());
    expect([...document.matchAll(/<w:bookmarkStart w:name="(toc_\d+)"/g)].map((m) => m[1])).toEqual([
      'toc_1',
      'toc_2',
      'toc_3',
    ]);
    expect([...document.matchAll(/<w:hyperlink[^>]*w:anchor="(toc_\d+)"/g)].map((m) => m[1])).toEqual([
      'toc_1',
      'toc_1',
      'toc_2',
      'toc_2',
      'toc_3',
      'toc_3',
    ]);
    expect(document).toContain('TOC \\h \\o &quot;1-2&quot;');
    expect(document).toContain('w:leader="dot"');
    expect(layout.headings.map((h) => h.label)).toEqual(['iii', 'iv', '1']);
    for (const label of ['iii', 'iv']) expect(document).toContain(`<w:t xml:space="preserve">${label}</w:t>`);
  });

  it('leaves out a notes index without evidence notes, and its bookmark', async () => {
    const { document, layout } = await exported(fixture(), 'zh-CN', []);
    expect(document).not.toContain('备注索引');
    expect([...document.matchAll(/<w:bookmarkStart w:name="(toc_\d+)"/g)].map((m) => m[1])).toEqual(['toc_1', 'toc_2']);
    expect(layout.pages).toHaveLength(5);
  });

  it('states the pages of the layout in the extended properties', async () => {
    const { layout, text } = await exported(fixture());
    expect(text('docProps/app.xml')).toContain(`<Pages>${layout.pages.length}</Pages>`);
  });

  it('stores a picture used five times once, as it is, and deflates the XML', async () => {
    const { bytes, files } = await exported(fixture());
    const methods = entryMethods(bytes);
    const media = Object.keys(files).filter((name) => name.startsWith('word/media/'));
    expect(media).toEqual(['word/media/image1.png']);
    expect(files[media[0]!]).toEqual(PNG);
    expect(methods.get(media[0]!)).toBe(0);
    expect(methods.get('word/document.xml')).toBe(8);
    expect(methods.size).toBe(Object.keys(files).length);
  });

  it('writes a grid as a fixed table of exact row heights', async () => {
    const { document } = await exported(fixture());
    // A4 with 56-point margins: (729.89 - 2 x 4) / 3 x 95 % = 228.598 points.
    expect(count(document, /<w:trHeight w:val="4572" w:hRule="exact"\/>/g)).toBe(3);
    expect(count(document, /<w:cantSplit\/>/g)).toBe(3);
    expect(document).toContain('<w:tblLayout w:type="fixed"/>');
    expect(count(document, /<wp:inline/g)).toBe(5);
    expect(document).toContain('shot-2\u3000车辆');
  });

  it('writes the exhibit sources with a repeating, shaded header row and sizes in MB', async () => {
    const { document } = await exported(fixture());
    expect(document).toContain('<w:tblHeader/>');
    expect(document).toContain('w:fill="DFE6EF"');
    expect(document).toContain('3.1 MB');
    expect(document).toContain('00:01:01');
  });

  it('prints a key image with its caption, and lists the notes index in document order without hidden shots', async () => {
    const featured = { id: 'c2', key: 'cat:2', blocks: [{ id: 'fx', kind: 'feature', refs: [{ shotId: 2 }] }] };
    const hidden = { id: 'x', exportEnabled: false, blocks: [{ id: 'gx', kind: 'grid', shotRefs: [{ shotId: 9 }] }] };
    const byTime: LayoutNote[] = [
      { shotId: 9, shotName: 'shot-9', kind: 'note', purpose: 'evidence', body: '隐藏章' },
      { shotId: 2, shotName: 'shot-2', kind: 'note', purpose: 'evidence', body: '乙' },
      { shotId: 1, shotName: 'shot-1', kind: 'note', purpose: 'evidence', body: '甲' },
    ];
    const { document } = await exported(fixture({}, [featured, hidden]), 'zh-CN', byTime);
    // The grid cell and the featured page both carry the caption.
    expect(count(document, /shot-2\u3000车辆/g)).toBe(2);
    expect(document).not.toContain('隐藏章');
    expect(document.indexOf('>甲')).toBeLessThan(document.indexOf('>乙'));
  });

  it('keeps a landscape section landscape and leaves hidden sections out of the chapter numbers', async () => {
    const hidden = {
      id: 'x',
      key: 'cat:9',
      exportEnabled: false,
      blocks: [{ id: 'hx', kind: 'heading', text: '隐藏', level: 1 }],
    };
    const wide = {
      id: 'w',
      key: 'cat:3',
      page: { landscape: true },
      blocks: [{ id: 'hw', kind: 'heading', text: '横版', level: 1 }],
    };
    const { document } = await exported(fixture({}, [hidden, wide]));
    expect(document).not.toContain('隐藏');
    expect(document).toContain('2. 横版');
    expect(document).toContain('<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>');
  });

  describe('prints what the layout prints', () => {
    const chapter2 = {
      id: 'c2',
      key: 'cat:2',
      blocks: [
        { id: 'h2', kind: 'heading', text: 'Vehicles', level: 1 },
        { id: 'h3', kind: 'heading', text: 'Plates', level: 1 },
        { id: 'fb', kind: 'feature', title: '重点图', refs: [{ shotId: 3 }] },
      ],
    };
    /** The texts of the laid-out pages (the page view and the PDF draw them), one per line. */
    const layoutText = (layout: { pages: { items: { kind: string; text?: string }[] }[] }) =>
      layout.pages.flatMap((p) => p.items.flatMap((i) => (i.kind === 'text' && i.text ? [i.text] : []))).join('\n');

    it.each<[string, Partial<LayoutContext>, string[]]>([
      ['metric sizes', { sizeUnit: 'metric' }, ['30.1 MB']],
      ['binary sizes', { sizeUnit: 'binary' }, ['28.7 MiB']],
      ["the profile's trust label", { terms: { trustLabel: 'Trust credential' } }, ['Trust credential']],
      ['numbered level-1 headings', {}, ['1. 现场', '2. Vehicles', '2.1 Plates']],
      ['the featured page title', {}, ['Featured evidence · Vehicles']],
    ])('%s', async (_, over, labels) => {
      const videos = [{ name: 'v', files: [{ name: 'a.mp4', sizeBytes: 30_100_000, hash: 'ff', trust: [] }] }];
      const { document, layout } = await exported(fixture({}, [chapter2]), 'en-US', notes, { videos, ...over });
      for (const label of labels) {
        expect(layoutText(layout)).toContain(label);
        expect(document).toContain(label);
      }
    });

    it("writes the page words of the layout's page label in every language", async () => {
      const { files, text, layout } = await exported(fixture({ frontNumbering: 'continue' }), 'de-DE');
      const footers = Object.keys(files)
        .filter((n) => /^word\/footer\d+\.xml$/.test(n))
        .map(text)
        .join('');
      expect(footers).toMatch(/Seite <\/w:t>.*PAGE.* von <\/w:t>.*NUMPAGES/);
      expect(layoutText(layout)).toContain(`Seite 2 von ${layout.pages.length}`);
    });

    it("starts the body numbers at the footer's first number", async () => {
      const book = fixture();
      book.page.footer.start = 5;
      const { document, layout } = await exported(book);
      const numbering = [...document.matchAll(/<w:pgNumType([^>]*)\/>/g)].map((m) => m[1].trim());
      expect(numbering).toEqual(['w:start="1" w:fmt="lowerRoman"', 'w:start="5" w:fmt="decimal"']);
      expect(layoutText(layout)).toContain('第 5 页');
    });
  });
});
