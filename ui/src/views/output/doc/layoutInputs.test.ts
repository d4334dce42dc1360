import { describe, expect, it } from 'vitest';
import type { Shot } from '../../../api/records';
import type { ProjectView, VideoView } from '../../../stores/caseStore';
import { book, context } from '../../../book/layout/paginateFixtures';
import {
  annotationsOf,
  editorShotsOf,
  imageFilesOf,
  imageInfoOf,
  printedHashPaths,
  trustRowsOf,
  videoRowsOf,
  withStoredHashes,
} from './layoutInputs';

const video = (over: Partial<VideoView>): VideoView => ({
  id: 'v',
  kind: 'video',
  path: '',
  name: '',
  files: [],
  filesMeta: {},
  fileIds: {},
  position: 0,
  addedMs: 0,
  done: false,
  ...over,
});
const project = (videos: VideoView[]) => ({ id: 'p', name: 'P', videos }) as unknown as ProjectView;

const P = project([
  video({
    id: 'v1',
    name: '  ',
    files: ['/e/cam-a.mp4', '/e/cam-a2.mp4'],
    fileIds: { '/e/cam-a.mp4': 11, '/e/cam-a2.mp4': 12 },
    filesMeta: { '/e/cam-a.mp4': { sizeBytes: 2048, duration: 61, hash: 'aa' } },
  }),
  video({
    id: 'v2',
    kind: 'images',
    name: 'Stills',
    files: ['/e/still.jpg'],
    fileIds: { '/e/still.jpg': 21 },
    filesMeta: { '/e/still.jpg': { width: 800 } },
  }),
]);

describe('exhibit-source rows', () => {
  const trust = trustRowsOf(
    [
      [11, 'Notary', 'N-1'],
      [21, 'Seal', 'S-9'],
      [99, 'Nobody', 'x'],
    ],
    P,
  );

  it('ties trust entries to their files and drops unknown file ids', () => {
    expect(trust).toEqual([
      { videoId: 'v1', fileName: 'cam-a.mp4', name: 'Notary', value: 'N-1' },
      { videoId: 'v2', fileName: 'still.jpg', name: 'Seal', value: 'S-9' },
    ]);
  });

  it('a video without a name is named after its first file; each file has its facts and trust', () => {
    expect(videoRowsOf(P, trust)).toEqual([
      {
        name: 'cam-a.mp4',
        files: [
          {
            name: 'cam-a.mp4',
            sizeBytes: 2048,
            durationSec: 61,
            hash: 'aa',
            trust: [{ name: 'Notary', value: 'N-1' }],
          },
          { name: 'cam-a2.mp4', sizeBytes: null, durationSec: null, hash: null, trust: [] },
        ],
      },
    ]);
  });

  it('image files take measured facts where the metadata has none', () => {
    const measured = new Map([['/e/still.jpg', { width: 1, height: 600, sizeBytes: 999, sha256: 'ff' }]]);
    expect(imageFilesOf(P, trust, measured)).toEqual([
      {
        path: '/e/still.jpg',
        row: {
          name: 'still.jpg',
          width: 800,
          height: 600,
          sizeBytes: 999,
          sha256: 'ff',
          trust: [{ name: 'Seal', value: 'S-9' }],
        },
      },
    ]);
  });
});

describe('the hashes a book prints', () => {
  const hashed = project([P.videos[0], { ...P.videos[1], filesMeta: { '/e/still.jpg': { width: 800, hash: 'cc' } } }]);
  const source = (over: Record<string, unknown> = {}) => ({ id: 'src', kind: 'source', ...over });
  it.each([
    ['both tables with their hash columns', [{ blocks: [source()] }], {}, ['/e/cam-a.mp4', '/e/still.jpg']],
    ['the video hash column off', [{ blocks: [source()] }], { summary: { showVideoSha: false } }, ['/e/still.jpg']],
    ['the image table off in the block', [{ blocks: [source({ showImages: false })] }], {}, ['/e/cam-a.mp4']],
    ['the exhibit sources switched off', [{ blocks: [source()] }], { structure: { source: false } }, []],
    ['the block in a hidden section', [{ exportEnabled: false, blocks: [source()] }], {}, []],
  ])('%s', (_, sections, options, paths) => {
    // Only files with a stored hash: the second file of the video has none.
    expect(printedHashPaths(book(sections, options), hashed)).toEqual(paths);
  });

  it('puts the hashes a re-check stored into the rows of their files', () => {
    const rows = { videos: videoRowsOf(hashed, []), images2: imageFilesOf(hashed, [], new Map()).map((f) => f.row) };
    const fresh = withStoredHashes(context(rows), hashed, {
      '/e/cam-a2.mp4': { hash: 'new2' },
      '/e/still.jpg': { hash: 'dd' },
    });
    expect(fresh.videos[0].files.map((f) => f.hash)).toEqual(['aa', 'new2']);
    expect(fresh.images2.map((r) => r.sha256)).toEqual(['dd']);
  });
});

describe('annotations', () => {
  it('reads lists, documents and texts; leaves out empty and unreadable ones', () => {
    const rect = { kind: 'rect', x: 0.1, y: 0.1, w: 0.2, h: 0.2 };
    expect(
      annotationsOf([
        { shotId: 1, items: [rect] },
        { shotId: 2, items: { v: 1, items: [rect] } },
        { shotId: 3, items: JSON.stringify({ items: [rect] }) },
        { shotId: 4, items: [] },
        { shotId: 5, items: '{broken' },
        { shotId: 6, items: null },
      ]),
    ).toEqual({ 1: [rect], 2: [rect], 3: [rect] });
  });
});

describe('pictures of the shots', () => {
  const shots = editorShotsOf(
    [
      { id: 1, fileId: 12, name: 'a.png', relPath: 'r/a.png', thumbRelPath: 't/a.png', updatedMs: 5, featured: 1 },
      { id: 2, fileId: 11, name: 'b.png', relPath: 'r/b.png', thumbRelPath: null, updatedMs: 6, featured: 0 },
    ] as unknown as Shot[],
    P,
  );

  it('knows the index of each shot file within its video', () => {
    expect(shots.map((s) => [s.seq, s.featured])).toEqual([
      [1, true],
      [0, false],
    ]);
  });

  it('uses the stored size, else the measured one, else 1000 x 750 and asks to measure', () => {
    const byId = new Map(shots.map((s) => [s.id, s]));
    const url = (s: (typeof shots)[number]) => `${s.thumbRelPath ?? s.relPath}?v=${s.updatedMs}`;
    const first = imageInfoOf([1, 2, 7], byId, new Map([[1, { shotId: 1, w: 640, h: 360 }]]), new Map(), url);
    expect(first.images).toEqual({
      1: { w: 640, h: 360, src: 't/a.png?v=5' },
      2: { w: 1000, h: 750, src: 'r/b.png?v=6' },
    });
    expect(first.unsized.map((s) => s.id)).toEqual([2]);
    const later = imageInfoOf([2], byId, new Map(), new Map([[2, { w: 300, h: 900 }]]), url);
    expect(later.images[2]).toMatchObject({ w: 300, h: 900 });
    expect(later.unsized).toEqual([]);
  });
});
