// The pure logic of the rule export: picture order, statistics and the suggested edge, the
// compression's edge and percentage, the memory budget, file names and the evidence list.
import { describe, expect, it } from 'vitest';
import type { VideoView } from '../../../stores/caseStore';
import { memoryBudget } from './batches';
import { compareHashes } from '../hashes/hashCheck';
import { evidenceDuration, evidenceEntries, evidenceSize, evidenceSource, filesToHash } from './evidence';
import { exportPath, littleCopyPath } from './exportNames';
import { ruleDocumentTexts } from './documentTexts';
import { docxOptions, pdfOptions, reencodeSettings } from './exportOptions';
import { pageCount, pictureInCell, previewPadding } from './pagePreview';
import {
  compressGroup,
  layoutGroup,
  readCompress,
  readLayout,
  withLargestKnown,
  withMaxEdge,
  withResPct,
  type SortMode,
} from './ruleSettings';
import { orderShots } from './shotOrder';
import { cellPixels, largestSide, shotStatistics } from './shotStats';

const video = (id: string, files: Array<[string, number]>, extra: Partial<VideoView> = {}): VideoView => ({
  id,
  kind: 'video',
  path: files[0]?.[0] ?? '',
  name: '',
  files: files.map((f) => f[0]),
  filesMeta: {},
  fileIds: Object.fromEntries(files),
  position: 0,
  addedMs: 0,
  done: false,
  ...extra,
});

const videos = [
  video('v1', [
    ['/src/a.mp4', 11],
    ['/src/a2.mp4', 12],
  ]),
  video('v2', [['/src/b.mp4', 21]]),
];
const shot = (name: string, fileId: number | null, timeSecs: number | null) => ({ name, fileId, timeSecs });
const rows = [
  shot('x@1', 99, 1),
  shot('b@5', 21, 5),
  shot('a2@1', 12, 1),
  shot('a@9', 11, 9),
  shot('a2@0', 12, 0),
  shot('a@2', 11, 2),
  shot('y@0', null, null),
];

describe('picture order', () => {
  it.each<[SortMode, string[]]>([
    ['pointAsc', ['a@2', 'a@9', 'a2@0', 'a2@1', 'b@5', 'x@1', 'y@0']],
    ['pointDesc', ['a2@1', 'a2@0', 'a@9', 'a@2', 'b@5', 'x@1', 'y@0']],
    ['nameAsc', ['a@2', 'a@9', 'a2@0', 'a2@1', 'b@5', 'x@1', 'y@0']],
    ['nameDesc', ['a2@1', 'a2@0', 'a@9', 'a@2', 'b@5', 'y@0', 'x@1']],
  ])('%s groups by video in the video order, orphans last', (mode, names) => {
    expect(orderShots(rows, videos, mode).map((r) => r.name)).toEqual(names);
  });

  it('orphans alone keep the metadata order', () => {
    const orphans = [shot('c@3', 7, 3), shot('c@1', 8, 1), shot('c@2', null, 2)];
    expect(orderShots(orphans, videos, 'pointAsc')).toEqual(orphans);
    expect(orderShots(orphans, videos, 'pointDesc')).toEqual(orphans);
  });
});

describe('statistics', () => {
  const grid = { cols: 3, rows: 2, marginPt: 30, landscape: false };

  it('cell at 300 dpi, swapped in landscape', () => {
    expect(cellPixels(grid)).toEqual({ width: 684, height: 1499 });
    expect(cellPixels({ ...grid, landscape: true })).toEqual({ width: 999, height: 1026 });
  });

  it('counts, sizes, frequent resolutions and ratios, and the suggestion from the smallest scale', () => {
    const s = shotStatistics(
      [
        { width: 1920, height: 1080, size: 3_000_000 },
        { width: 1280, height: 720, size: 1_000_000 },
        { width: 1920, height: 1080, size: 2_000_000 },
        { width: 600, height: 800, size: 0 },
        { width: null, height: null, size: null },
      ],
      grid,
    );
    expect(s.count).toBe(5);
    expect(s.totalBytes).toBe(6_000_000);
    expect(s.averageBytes).toBe(1_200_000);
    expect(s.resolutions).toEqual([
      { label: '1920×1080', count: 2 },
      { label: '1280×720', count: 1 },
      { label: '600×800', count: 1 },
    ]);
    expect(s.ratios).toEqual([
      { label: '0.56:1', count: 3 },
      { label: '1.33:1', count: 1 },
    ]);
    expect(s.oversize).toBe(3);
    // 684 / 1920 is the smallest scale.
    expect(s.suggested).toEqual({ width: 684, height: 385 });
    expect(s.suggestedEdge).toBe(684);
    expect(s.expectedPct).toBe(13);
  });

  it('without oversize pictures the suggestion is the cell', () => {
    const s = shotStatistics([{ width: 400, height: 300, size: 10 }], grid);
    expect(s).toMatchObject({ oversize: 0, suggested: { width: 684, height: 1499 }, suggestedEdge: 1499 });
    expect(s.expectedPct).toBe(100);
    expect(
      largestSide([
        { width: 400, height: 300, size: 1 },
        { width: null, height: 900, size: 1 },
      ]),
    ).toBe(900);
  });
});

describe('longest edge and resolution percentage', () => {
  const base = readCompress({ format: 'webp' });

  it.each([
    ['percentage sets the edge', withResPct(base, 50, 1920), { resPct: 50, maxWidth: 960 }],
    ['percentage with no pictures', withResPct(base, 50, 0), { resPct: 50, maxWidth: 0 }],
    ['edge sets the percentage', withMaxEdge(base, 960, 1920), { resPct: 50, maxWidth: 960 }],
    ['a tiny edge stops at 10 %', withMaxEdge(base, 20, 1920), { resPct: 10, maxWidth: 20 }],
    ['edge 0 is 100 %', withMaxEdge(base, 0, 1920), { resPct: 100, maxWidth: 0 }],
    ['stored edge at 100 % gives the percentage', withLargestKnown({ ...base, maxWidth: 480 }, 1920), { resPct: 25 }],
    [
      'else the percentage gives the edge',
      withLargestKnown({ ...base, resPct: 75, maxWidth: 9 }, 1920),
      { maxWidth: 1440 },
    ],
  ])('%s', (_name, got, expected) => expect(got).toMatchObject(expected));

  it('every stored format but png reads as JPEG', () => {
    expect(readCompress({ format: 'webp' }).format).toBe('jpeg');
    expect(readCompress({ format: 'png' }).format).toBe('png');
    expect(readCompress(undefined)).toEqual({ format: 'jpeg', quality: 80, maxWidth: 0, resPct: 100 });
  });
});

describe('memory budget', () => {
  it.each([
    [undefined, 256 * 2 ** 20],
    [0.5, 2 ** 27],
    [32, 256 * 2 ** 20],
  ])('device memory %s GiB gives %i bytes', (gib, budget) => expect(memoryBudget(gib)).toBe(budget));
});

describe('file names', () => {
  it('project name made safe, local time, output folder without trailing separators', () => {
    const ms = new Date(2025, 0, 2, 3, 4, 5).getTime();
    expect(exportPath('/out/docs//', 'a/b:c*?"<>|\\d', 'docx', ms)).toBe(
      '/out/docs/a_b_c_______d_20250102_030405.docx',
    );
    expect(exportPath('/out', '证据', 'pdf', ms)).toBe('/out/证据_20250102_030405.pdf');
  });

  it.each([
    ['first copy', '/o/x.docx', ['x.docx'], '/o', '/o/x_little1.docx'],
    [
      'after the highest listed copy',
      '/o/x_little2.docx',
      ['x_little2.docx', 'X_LITTLE3.DOCX'],
      '/o',
      '/o/x_little4.docx',
    ],
    ['another base does not count', '/o/x.docx', ['xy_little7.docx', 'x_little.docx'], '/o', '/o/x_little1.docx'],
    ['regex characters in the base', '/o/a(1).docx', ['a(1)_little1.docx'], '/o', '/o/a(1)_little2.docx'],
    ['no output folder: beside the document', '/d/e/x.DOCX', [], '', '/d/e/x_little1.docx'],
  ])('%s', (_name, doc, listed, outDir, expected) => expect(littleCopyPath(doc, listed, outDir)).toBe(expected));
});

describe('evidence list', () => {
  it.each([
    [null, '—'],
    [-1, '—'],
    [999, '999 B'],
    [1500, '1.5 KB'],
    [25_400_000, '25 MB'],
    [1_300_000_000, '1.30 GB'],
  ])('size %s is %s', (bytes, text) => expect(evidenceSize(bytes)).toBe(text));

  it.each([
    [null, '—'],
    [303.4, '5:03'],
    [3723, '1:02:03'],
  ])('duration %s is %s', (secs, text) => expect(evidenceDuration(secs)).toBe(text));

  const hashed = [
    video('v1', [
      ['/src/a.mp4', 1],
      ['/src/a2.mp4', 2],
    ]),
    video('v2', [['/src/b.mp4', 3]], { name: ' 监控 ' }),
  ];
  hashed[0]!.filesMeta = { '/src/a.mp4': { hash: 'old', sizeBytes: 2000, duration: 61 } };

  it('hashes the files a shot was taken from, compares and entries the stored facts', () => {
    expect(filesToHash(['a@1.00.png', ' b.mov@2.png', 'z@1.png'], hashed)).toEqual(['/src/a.mp4', '/src/b.mp4']);
    const { mismatches, firstHashes } = compareHashes(
      { '/src/a.mp4': { hash: 'new', hashMs: 5 }, '/src/b.mp4': { hash: 'h', hashMs: 5 } },
      hashed,
    );
    expect(mismatches).toEqual([{ path: '/src/a.mp4', fileName: 'a.mp4', oldHash: 'old', newHash: 'new' }]);
    expect(firstHashes).toEqual({ '/src/b.mp4': { hash: 'h', hashMs: 5 } });
    expect(evidenceEntries(hashed)).toEqual([
      {
        name: 'a.mp4',
        files: [
          { fileName: 'a.mp4', size: '2.0 KB', duration: '1:01', hash: 'old', noHash: false },
          { fileName: 'a2.mp4', size: '—', duration: '—', hash: '', noHash: true },
        ],
      },
      { name: '监控', files: [{ fileName: 'b.mp4', size: '—', duration: '—', hash: '', noHash: true }] },
    ]);
    expect(evidenceEntries([])).toEqual([]);
  });

  it('source line from the case profile', () => {
    const info = { id: 'c', name: 'n', copyVideosToCase: false, updatedMs: 0 };
    expect(evidenceSource({ ...info, caseNumber: ' (2024)01 ', caseNumber2: '', lawFirm: 'F', lawyer: ' ' })).toBe(
      '案号：(2024)01\u3000律所：F',
    );
    expect(evidenceSource(null)).toBe('');
  });
});

describe('first page', () => {
  it.each([
    [7, 3, 2, 2],
    [13, 3, 2, 3],
    [0, 3, 2, 1],
    [6, 3, 2, 1],
  ])('%i pictures at %ix%i: %i pages', (count, cols, rows, pages) => expect(pageCount(count, cols, rows)).toBe(pages));

  it('cells filled column by column', () => {
    expect([0, 1, 2, 3, 4, 5].map((k) => pictureInCell(k, 3, 2, true))).toEqual([0, 2, 4, 1, 3, 5]);
    expect([0, 1, 2].map((k) => pictureInCell(k, 3, 2, false))).toEqual([0, 1, 2]);
    expect(previewPadding(30)).toBe(10);
  });
});

describe('what the builders get', () => {
  const layout = readLayout({ cols: 3, rows: 2, headerText: '' });

  const english = ruleDocumentTexts('en-US');

  it('an empty header and a list that is off are left out; an empty project list stays', () => {
    const docx = docxOptions(layout, { source: '' }, english);
    expect(docx).not.toHaveProperty('headerText');
    expect(docx).not.toHaveProperty('evidenceList');
    expect(docx).not.toHaveProperty('evidenceSource');
    expect(docx).toMatchObject({ cols: 3, rows: 2, marginPt: 30, fillPct: 95, showTotalPages: true, pageStart: 1 });
    const pdf = pdfOptions({ ...layout, headerText: 'H' }, { list: [], source: 'S' }, english);
    expect(pdf).toMatchObject({ title: 'H', evidenceList: [], evidenceSource: 'S' });
  });

  it('the DOCX and the PDF get the same numbering and words, in the document language', () => {
    const numbered = { ...layout, pageStart: 3, showTotalPages: false };
    const pick = (o: object) => {
      const { showPageNo, showTotalPages, pageStart, texts } = o as Record<string, unknown>;
      return { showPageNo, showTotalPages, pageStart, texts };
    };
    for (const language of ['en-US', 'zh-CN', 'de-DE']) {
      const texts = ruleDocumentTexts(language);
      expect(pick(pdfOptions(numbered, { source: '' }, texts))).toEqual(
        pick(docxOptions(numbered, { source: '' }, texts)),
      );
    }
    expect(english).toMatchObject({
      evidenceTitle: 'Evidence source list',
      columns: ['File', 'Duration', 'Size', 'SHA-256'],
      pageOf: 'Page {n} of {t}',
    });
    expect(ruleDocumentTexts('de-DE').pageOf).toBe('Seite {n} von {t}');
    expect(ruleDocumentTexts('zh-CN')).toMatchObject({ evidenceTitle: '证据来源清单', pageOnly: '第 {n} 页' });
    expect(ruleDocumentTexts('en-US', { hashLabel: 'Hash value' }).columns[3]).toBe('Hash value');
  });

  it('simple mode uses the suggested edge with the simple set; advanced mode its own set', () => {
    const stored = {
      compress: {
        mode: 'simple',
        simple: { format: 'webp', quality: 70, maxWidth: 99 },
        advanced: { format: 'png', maxWidth: 800 },
      },
    };
    expect(reencodeSettings(compressGroup(stored), 684)).toEqual({ format: 'jpeg', quality: 70, maxWidth: 684 });
    const advanced = { compress: { ...stored.compress, mode: 'advanced' } };
    expect(reencodeSettings(compressGroup(advanced), 684)).toEqual({ format: 'png', quality: 80, maxWidth: 800 });
    expect(layoutGroup({ layout: { mode: 'other' } }).mode).toBe('simple');
  });
});
