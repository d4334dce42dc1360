// Writes small documents with the page's own DOCX writers into the folder named by the first
// argument, for the core's tests that read, merge and count them: a rule export (picture tables
// with an evidence list, header and page numbers), an images-tool document (landscape, file
// names, no header) and a book of the visual export (front matter numbered apart, chapters of
// grids). Each picture is a distinct solid-colour PNG. Prints a JSON object naming each document
// with the pages its writer laid out (the book's from the paginator, the tables' from their count)
// and the pictures it stored.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { unzipSync } from 'fflate';
import { exportDocx } from '../../../../ui/src/book/export/docx/exportDocx';
import { paginate } from '../../../../ui/src/book/layout/paginate';
import type { LayoutContext } from '../../../../ui/src/book/layout/types';
import { normalizeDocModel } from '../../../../ui/src/book/model/normalize';
import type { DocModel } from '../../../../ui/src/book/model/types';
import { joinBytes } from '../../../../ui/src/api/imageBytes';
import { ChunkSink, streamParts } from '../../../../ui/src/workers/docxStream';
import { buildPictureDocx } from '../../../../ui/src/workers/pictureDocx';
import type { DocxWorkerMessage, PictureDocxOptions, PictureImage } from '../../../../ui/src/workers/types';

const out = process.argv[2];
if (!out) throw new Error('usage: make_documents OUT_DIR');

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes: Uint8Array) => {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff]! ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};

function chunk(type: string, data: Uint8Array): Uint8Array {
  const bytes = new Uint8Array(12 + data.length);
  const view = new DataView(bytes.buffer);
  view.setUint32(0, data.length);
  bytes.set(Buffer.from(type, 'latin1'), 4);
  bytes.set(data, 8);
  view.setUint32(8 + data.length, crc32(bytes.subarray(4, 8 + data.length)));
  return bytes;
}

/** A w x h RGB PNG of one colour picked by n. */
function png(n: number, w = 64, h = 48): Uint8Array {
  const header = new Uint8Array(13);
  const view = new DataView(header.buffer);
  view.setUint32(0, w);
  view.setUint32(4, h);
  header.set([8, 2, 0, 0, 0], 8);
  const row = new Uint8Array(1 + w * 3);
  const rgb = [(n * 53) % 256, (n * 97 + 40) % 256, (n * 151 + 80) % 256];
  for (let x = 0; x < w; x += 1) row.set(rgb, 1 + x * 3);
  const raw = new Uint8Array(row.length * h);
  for (let y = 0; y < h; y += 1) raw.set(row, y * row.length);
  const signature = Uint8Array.from([137, 80, 78, 71, 13, 10, 26, 10]);
  return joinBytes([
    signature,
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw)),
    chunk('IEND', new Uint8Array()),
  ]);
}

const pictures = (from: number, count: number): PictureImage[] =>
  Array.from({ length: count }, (_, i) => ({
    name: `shot-${from + i}.png`,
    bytes: png(from + i),
    width: 1600,
    height: 1200,
    mime: 'image/png',
  }));

async function pictureTables(images: PictureImage[], opts: PictureDocxOptions): Promise<Uint8Array> {
  const messages: DocxWorkerMessage[] = [];
  await streamParts(
    await buildPictureDocx(images, opts),
    new ChunkSink(
      (m) => messages.push(m),
      () => false,
    ),
    () => Promise.resolve(),
  );
  const last = messages.at(-1);
  if (last?.type !== 'done') throw new Error(`the picture-table writer stopped: ${JSON.stringify(last)}`);
  return joinBytes(messages.flatMap((m) => (m.type === 'chunk' ? [m.data] : [])));
}

const evidenceList = [
  {
    name: '监控 1',
    files: [{ fileName: 'a.mp4', duration: '00:01:01', size: '3.0 MB', hash: 'ab'.repeat(32), noHash: false }],
  },
];

const ruleExport = () =>
  pictureTables(pictures(1, 9), {
    cols: 2,
    rows: 2,
    marginPt: 36,
    headerText: '测试案件 · 证据',
    showPageNo: true,
    showTotalPages: true,
    showFileName: true,
    evidenceList,
    evidenceSource: '测试来源',
  });

const imagesTool = () =>
  pictureTables(pictures(20, 7), { cols: 3, rows: 2, marginPt: 28, landscape: true, showFileName: true });

const SHOTS = Array.from({ length: 10 }, (_, i) => i + 1);

function bookModel(): DocModel {
  return normalizeDocModel({
    v: 2,
    options: { frontNumbering: 'roman' },
    page: { header: { text: '测试案件 · 证据册' } },
    sections: [
      {
        id: 'f',
        key: 'front',
        blocks: [
          { id: 'cv', kind: 'cover', title: '证据材料', subtitle: '测试案件', date: '2025-03-05' },
          { id: 'toc', kind: 'toc' },
          { id: 'src', kind: 'source', title: '检材清单' },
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
            rows: 2,
            shotRefs: SHOTS.slice(0, 6).map((shotId) => ({ shotId })),
          },
        ],
      },
      {
        id: 'c2',
        key: 'cat:2',
        page: { landscape: true },
        blocks: [
          { id: 'h2', kind: 'heading', text: '车辆', level: 1 },
          {
            id: 'g2',
            kind: 'grid',
            manualLayout: true,
            cols: 2,
            rows: 1,
            shotRefs: SHOTS.slice(6).map((shotId) => ({ shotId })),
          },
        ],
      },
    ],
  }) as DocModel;
}

async function book(): Promise<{ bytes: Uint8Array; pages: number }> {
  const model = bookModel();
  const ctx: LayoutContext = {
    images: Object.fromEntries(SHOTS.map((id) => [id, { w: 1600, h: 1200, src: '' }])),
    captions: { 2: '车辆' },
    names: Object.fromEntries(SHOTS.map((id) => [id, `shot-${id}`])),
    notes: [],
    focus: {},
    annotations: {},
    videos: [{ name: 'v', files: [{ name: 'a.mp4', sizeBytes: 3 * 2 ** 20, durationSec: 61, hash: 'ff', trust: [] }] }],
    images2: [],
    language: 'zh-CN',
  };
  const layout = paginate(model, ctx);
  const images = new Map(SHOTS.map((id) => [id, { bytes: png(40 + id), mime: 'image/png', w: 1600, h: 1200 }]));
  return { bytes: await exportDocx(model, { ...ctx, images, layout }), pages: layout.pages.length };
}

const tablePages = (bytes: Uint8Array) => {
  const document = new TextDecoder().decode(unzipSync(bytes)['word/document.xml']);
  return (document.match(/<w:tbl>/g) ?? []).length;
};
const mediaCount = (bytes: Uint8Array) =>
  Object.keys(unzipSync(bytes)).filter((n) => n.startsWith('word/media/')).length;

const written: Record<string, { pages: number; pictures: number }> = {};
const keep = (name: string, bytes: Uint8Array, pages: number) => {
  writeFileSync(join(out, name), bytes);
  written[name] = { pages, pictures: mediaCount(bytes) };
};

const rule = await ruleExport();
keep('rule.docx', rule, tablePages(rule));
const tool = await imagesTool();
keep('images.docx', tool, tablePages(tool));
const made = await book();
keep('book.docx', made.bytes, made.pages);
process.stdout.write(`${JSON.stringify(written)}\n`);
