// @vitest-environment node
import { unzipSync, strFromU8 } from 'fflate';
import { describe, expect, it } from 'vitest';
import { CHUNK_BYTES, ChunkSink, streamParts } from './docxStream';
import { buildPictureDocx } from './pictureDocx';
import type { DocxWorkerMessage, PictureDocxOptions, PictureImage, PictureTexts } from './types';
import { joinBytes } from '../api/imageBytes';

const noPause = () => Promise.resolve();

function picture(
  name: string,
  seed: number,
  size = 64,
  mime = 'image/jpeg',
  width = 1600,
  height = 1200,
): PictureImage {
  const bytes = new Uint8Array(size);
  let x = Math.imul(seed + 1, 2654435761) >>> 0;
  for (let i = 0; i < size; i += 1) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    bytes[i] = x >>> 24;
  }
  return { name, bytes, width, height, mime };
}

async function pack(images: PictureImage[], opts: PictureDocxOptions, aborted = () => false, pause = noPause) {
  const messages: DocxWorkerMessage[] = [];
  const sink = new ChunkSink((m) => messages.push(m), aborted);
  await streamParts(await buildPictureDocx(images, opts), sink, pause);
  return messages;
}

const joined = (messages: DocxWorkerMessage[]): Uint8Array =>
  joinBytes(messages.flatMap((m) => (m.type === 'chunk' ? [m.data] : [])));

async function docx(images: PictureImage[], opts: PictureDocxOptions) {
  const messages = await pack(images, opts);
  expect(messages.at(-1)).toEqual({ type: 'done' });
  const files = unzipSync(joined(messages));
  const text = (name: string) => strFromU8(files[name]!);
  return { files, text, doc: text('word/document.xml') };
}

const count = (text: string, pattern: RegExp) => (text.match(pattern) ?? []).length;

describe('picture-table document', () => {
  it('7 pictures at 2 x 3: two tables, one page break between, five empty cells', async () => {
    const images = Array.from({ length: 7 }, (_, i) => picture(`p${i}.jpg`, i));
    const { doc, files } = await docx(images, { cols: 2, rows: 3, marginPt: 36, showPageNo: true });
    expect(count(doc, /<w:tbl>/g)).toBe(2);
    expect(count(doc, /<w:gridCol w:w="100"\/>/g)).toBe(4);
    expect(doc).toContain('</w:tbl><w:p><w:r><w:br w:type="page"/></w:r></w:p><w:tbl>');
    expect(count(doc, /w:type="page"/g)).toBe(1);
    expect(count(doc, /<w:tc><w:p\/><\/w:tc>/g)).toBe(5);
    expect(count(doc, /<w:trHeight w:val="4486" w:hRule="atLeast"\/>/g)).toBe(6);
    expect(count(doc, /<wp:extent cx="3057525" cy="2295525"\/>/g)).toBe(7);
    expect(doc).toMatch(/<\/w:tbl><w:sectPr>/);
    expect(doc).not.toMatch(/>\s+</);
    const media = Object.keys(files).filter((n) => n.startsWith('word/media/'));
    expect(media).toHaveLength(7);
    for (const m of media) expect(m).toMatch(/^word\/media\/[0-9a-f]{40}\.jpg$/);
  });

  it('no pictures: one page of empty cells, still numbered', async () => {
    const { doc, text } = await docx([], { cols: 3, rows: 2, marginPt: 30, showPageNo: true });
    expect(count(doc, /<w:tbl>/g)).toBe(1);
    expect(count(doc, /<w:tc><w:p\/><\/w:tc>/g)).toBe(6);
    expect(text('word/footer1.xml')).toContain('<w:instrText xml:space="preserve">PAGE</w:instrText>');
  });

  it('identical pictures share one media part and relationship; a PNG is stored as png', async () => {
    const a = picture('a.jpg', 1);
    const b = { ...picture('b.jpg', 1) };
    const png = picture('c.png', 1, 64, 'image/png');
    const { doc, files, text } = await docx([a, b, png], { cols: 3, rows: 1, marginPt: 20 });
    const media = Object.keys(files)
      .filter((n) => n.startsWith('word/media/'))
      .sort();
    expect(media.map((m) => m.slice(-4))).toEqual(['.jpg', '.png'].sort());
    const embeds = [...doc.matchAll(/r:embed="([^"]+)"/g)].map((m) => m[1]);
    expect(embeds[0]).toBe(embeds[1]);
    expect(embeds[2]).not.toBe(embeds[0]);
    const rels = text('word/_rels/document.xml.rels');
    for (const id of new Set(embeds))
      expect(rels).toMatch(new RegExp(`Id="${id}" Type="[^"]+/image" Target="media/[0-9a-f]{40}\\.(jpg|png)"`));
    // The stored bytes are the pictures' own.
    expect(files[media.find((m) => m.endsWith('.png'))!]).toEqual(png.bytes);
  });

  it('vertical order, captions without the last extension', async () => {
    const images = ['scan.final.jpeg', 'noext', 'b.png', 'c.png'].map((n, i) => picture(n, i + 10));
    const { doc } = await docx(images, { cols: 2, rows: 3, marginPt: 36, verticalFirst: true, showFileName: true });
    const cells = [...doc.matchAll(/<w:tc>(.*?)<\/w:tc>/g)].map(
      (m) => /<w:t xml:space="preserve">([^<]*)</.exec(m[1]!)?.[1] ?? '',
    );
    // Row by row in the document: column 1 holds pictures 1-3, column 2 picture 4 in its first row.
    expect(cells).toEqual(['scan.final', 'c', 'noext', '', 'b', '']);
    expect(doc).toContain(
      '<w:p><w:pPr><w:spacing w:before="2" w:after="0"/><w:jc w:val="center"/></w:pPr><w:r><w:rPr><w:color w:val="6B7280"/><w:sz w:val="14"/>',
    );
  });

  it('header, footer variants, landscape page and section properties', async () => {
    const opts = {
      cols: 1,
      rows: 1,
      marginPt: 36.2,
      landscape: true,
      headerText: 'A & <B>',
      showPageNo: true,
      showTotalPages: false,
      pageStart: 5,
    };
    const { doc, text } = await docx([picture('x.png', 3)], opts);
    expect(doc).toMatch(
      /<w:sectPr><w:headerReference w:type="default" r:id="rId\d+"\/><w:footerReference w:type="default" r:id="rId\d+"\/><w:pgSz w:w="16838" w:h="11906"\/><w:pgMar w:top="724" w:right="724" w:bottom="724" w:left="724" w:header="708" w:footer="708" w:gutter="0"\/><w:pgNumType w:start="5"\/><w:docGrid w:linePitch="360"\/><\/w:sectPr>/,
    );
    expect(text('word/header1.xml')).toContain('<w:t xml:space="preserve">A &amp; &lt;B&gt;</w:t>');
    const footer = text('word/footer1.xml');
    expect(footer).toContain(
      '第 </w:t><w:fldChar w:fldCharType="begin"/><w:instrText xml:space="preserve">PAGE</w:instrText><w:fldChar w:fldCharType="separate"/><w:fldChar w:fldCharType="end"/><w:t xml:space="preserve"> 页</w:t></w:r>',
    );
    expect(footer).not.toContain('NUMPAGES');

    const plain = await docx([], { cols: 1, rows: 1, marginPt: 36 });
    expect(plain.files['word/header1.xml']).toBeUndefined();
    expect(plain.doc).not.toContain('headerReference');
    expect(plain.text('word/footer1.xml')).toMatch(
      /<w:ftr [^>]*><w:p><w:pPr><w:jc w:val="center"\/><\/w:pPr><\/w:p><\/w:ftr>$/,
    );
    const total = await docx([], { cols: 1, rows: 1, marginPt: 36, showPageNo: true });
    expect(total.text('word/footer1.xml')).toContain(
      ' 页 / 共 </w:t><w:fldChar w:fldCharType="begin"/><w:instrText xml:space="preserve">NUMPAGES</w:instrText>',
    );
    expect(plain.text('word/styles.xml')).toContain(
      '<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="宋体" w:eastAsia="宋体" w:hAnsi="宋体" w:cs="宋体"/><w:sz w:val="18"/>',
    );
  });

  it('the evidence list stands before the pictures, with a dash for a file without hash', async () => {
    const evidenceList = [
      {
        name: 'v1',
        files: [{ fileName: 'a.mp4', duration: '1:02', size: '3 MB', hash: 'ab'.repeat(32), noHash: false }],
      },
      { name: 'v2', files: [{ fileName: '', duration: '—', size: '—', hash: '', noHash: true }] },
    ];
    const { doc } = await docx([picture('p.jpg', 1)], {
      cols: 1,
      rows: 1,
      marginPt: 36,
      evidenceList,
      evidenceSource: '案号：(2024)京01',
    });
    const body = doc.slice(doc.indexOf('<w:body>'));
    expect(body.indexOf('证据来源清单')).toBeLessThan(body.indexOf('案号：(2024)京01'));
    expect(body).toContain('本证据册对应视频文件的 SHA-256 哈希（用于核验视频原始性）');
    expect(count(doc, /<w:tbl>/g)).toBe(2);
    expect(count(doc, /w:type="page"/g)).toBe(1);
    expect(doc).toContain('<w:trPr><w:tblHeader/></w:trPr>');
    expect(doc).toContain(
      '<w:rFonts w:ascii="Consolas" w:eastAsia="Consolas" w:hAnsi="Consolas" w:cs="Consolas"/><w:color w:val="94A3B8"/><w:sz w:val="14"/><w:szCs w:val="14"/></w:rPr><w:t xml:space="preserve">—</w:t>',
    );
    expect(doc).toContain('<w:tcW w:w="53%" w:type="pct"/>');
    // An empty text is written as one blank.
    expect(doc).toContain('<w:t xml:space="preserve"> </w:t>');
  });

  it('prints the words it is given: the evidence list and the page label in English', async () => {
    const texts: PictureTexts = {
      evidenceTitle: 'Evidence source list',
      evidenceNote: 'SHA-256 hashes',
      columns: ['File', 'Duration', 'Size', 'SHA-256'],
      pageOf: 'Page {n} of {t}',
      pageOnly: 'Page {n}',
    };
    const evidenceList = [{ name: 'v', files: [{ fileName: 'a', duration: '', size: '', hash: 'h', noHash: false }] }];
    const opts = { cols: 1, rows: 1, marginPt: 36, showPageNo: true, evidenceList, texts };
    const { doc, text } = await docx([], opts);
    expect(doc).toContain('>Evidence source list<');
    expect(doc).toContain('>SHA-256 hashes<');
    expect(doc).toContain('>Duration<');
    const words = (xml: string) =>
      [...xml.matchAll(/<w:t xml:space="preserve">([^<]*)<|<w:instrText xml:space="preserve">([^<]*)</g)].map(
        (m) => m[1] ?? m[2],
      );
    expect(words(doc).join('')).not.toMatch(/[\u4e00-\u9fff]/);
    expect(words(text('word/footer1.xml'))).toEqual(['Page ', 'PAGE', ' of ', 'NUMPAGES']);
    const only = await docx([], { ...opts, showTotalPages: false });
    expect(words(only.text('word/footer1.xml'))).toEqual(['Page ', 'PAGE']);
  });

  it('without an evidence source there is no source line; an empty list gives no list', async () => {
    const list = [{ name: 'v', files: [{ fileName: 'a', duration: '', size: '', hash: 'h', noHash: false }] }];
    expect((await docx([], { cols: 1, rows: 1, marginPt: 36, evidenceList: list })).doc).not.toContain('475569');
    expect((await docx([], { cols: 1, rows: 1, marginPt: 36, evidenceList: [] })).doc).not.toContain('证据来源清单');
  });
});

describe('streaming', () => {
  it('chunks of at least 1 MiB but the last; entries with data descriptors', async () => {
    const images = Array.from({ length: 5 }, (_, i) => picture(`p${i}.jpg`, i, 700_000));
    const messages = await pack(images, { cols: 2, rows: 3, marginPt: 36 });
    const chunks = messages.filter((m) => m.type === 'chunk');
    expect(chunks.length).toBeGreaterThanOrEqual(3);
    chunks.slice(0, -1).forEach((c) => expect(c.data.length).toBeGreaterThanOrEqual(CHUNK_BYTES));
    expect(messages.at(-1)).toEqual({ type: 'done' });
    const zip = joined(messages);
    // Walk the central directory from the end record; every entry, there and in its local header,
    // has general-purpose flag bit 3 (sizes in a data descriptor after the data).
    const view = new DataView(zip.buffer);
    const eocd = zip.length - 22;
    expect(view.getUint32(eocd, true)).toBe(0x06054b50);
    const entries = view.getUint16(eocd + 10, true);
    let at = view.getUint32(eocd + 16, true);
    for (let k = 0; k < entries; k += 1) {
      expect(view.getUint32(at, true)).toBe(0x02014b50);
      expect(view.getUint16(at + 8, true) & 8).toBe(8);
      const local = view.getUint32(at + 42, true);
      expect(view.getUint32(local, true)).toBe(0x04034b50);
      expect(view.getUint16(local + 6, true) & 8).toBe(8);
      expect(view.getUint32(local + 18, true)).toBe(0);
      at += 46 + view.getUint16(at + 28, true) + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
    }
    expect(entries).toBeGreaterThanOrEqual(15);
    expect(Object.keys(unzipSync(zip))).toHaveLength(entries);
  });

  it('an abort before the first chunk: no chunk, cancelled', async () => {
    const messages = await pack([picture('a.jpg', 1, 3_000_000)], { cols: 1, rows: 1, marginPt: 36 }, () => true);
    expect(messages).toEqual([{ type: 'cancelled' }]);
  });

  it('an abort during the stream acts at the next segment', async () => {
    let pauses = 0;
    let aborted = false;
    const pause = async () => {
      pauses += 1;
      if (pauses === 20) aborted = true;
    };
    const images = Array.from({ length: 4 }, (_, i) => picture(`p${i}.jpg`, i, 1_000_000));
    const messages = await pack(images, { cols: 2, rows: 2, marginPt: 36 }, () => aborted, pause);
    expect(messages.at(-1)).toEqual({ type: 'cancelled' });
    expect(messages.filter((m) => m.type === 'chunk').length).toBeGreaterThan(0);
    expect(messages.filter((m) => m.type === 'done' || m.type === 'error')).toEqual([]);
  });

  it('an abort after the last segment: the last chunk, then cancelled; a failure posts error', () => {
    const messages: DocxWorkerMessage[] = [];
    let aborted = false;
    const sink = new ChunkSink(
      (m) => messages.push(m),
      () => aborted,
    );
    sink.push(new Uint8Array(10));
    aborted = true;
    sink.end();
    expect(messages.map((m) => m.type)).toEqual(['chunk', 'cancelled']);

    const failed: DocxWorkerMessage[] = [];
    const other = new ChunkSink(
      (m) => failed.push(m),
      () => false,
    );
    other.push(new Uint8Array(10));
    other.fail('TypeError: boom');
    other.end();
    expect(failed).toEqual([{ type: 'error', error: 'TypeError: boom' }]);
  });
});
