// Tables of the material tab's pure rules: accepted files and drops, sequence gaps and overlaps,
// column widths, reordering, trust titles and trust summaries.
import { describe, expect, it } from 'vitest';
import { sequenceLines, startOf } from './captureTimes';
import { normalizeWidths, resizeColumn, DEFAULT_WIDTHS } from './columnWidths';
import { extensionOf, pathsFromUriList, planDrop, sortByFileName } from './materialFiles';
import { trustSummary } from './trustFiles';
import { shownTrustTitle, storedTrustTitle } from './trustTitle';
import { moveSelected, moveTo, sortVideos } from './videoOrder';
import type { VideoView } from '../../../stores/caseStore';

describe('accepted files and drops', () => {
  it.each([
    ['/a/b/CLIP.MP4', 'mp4'],
    ['/a/b.c/clip', ''],
    ['/a/.hidden', ''],
    ['C:\\v\\x.m2ts', 'm2ts'],
  ])('extension of %s is %s', (path, ext) => expect(extensionOf(path)).toBe(ext));

  it.each([
    [['/x/readme.txt', '/x/folder'], 'unsupported'],
    [['/x/a.mp4', '/x/b.png'], 'mixed'],
    [['/x/a.PNG', '/x/b.jpeg', '/x/c.txt'], 'images'],
    [['/x/a.mov', '/x/notes.txt'], 'video'],
    [['/x/a.mov', '/x/b.MKV'], 'videos'],
  ])('a drop of %j is %s', (paths, kind) => expect(planDrop(paths).kind).toBe(kind));

  it('reads local paths from a URI list, decoding them and skipping comments and other schemes', () => {
    const list =
      '# comment\r\nfile:///home/u/My%20Clips/%E8%A7%86%E9%A2%91.mp4\r\nhttps://example.com/a.mp4\nfile:///tmp/b.png';
    expect(pathsFromUriList(list)).toEqual(['/home/u/My Clips/视频.mp4', '/tmp/b.png']);
  });

  it('sorts picked images by name with numbers by value and case ignored', () => {
    expect(sortByFileName(['/d/img10.png', '/d/IMG2.png', '/d/img1.png'], 'en-US')).toEqual([
      '/d/img1.png',
      '/d/IMG2.png',
      '/d/img10.png',
    ]);
  });
});

describe('capture times, gaps and overlaps', () => {
  const at = (iso: string, duration: number) => ({ creationTime: iso, duration });
  const clip = (path: string, meta: object) => ({ path, meta });

  it('takes the recorded time as exact and the modification time less the duration as estimated', () => {
    expect(startOf({ creationTime: '2024-05-01T10:00:00Z' })).toEqual({
      ms: Date.parse('2024-05-01T10:00:00Z'),
      exact: true,
    });
    expect(startOf({ creationTime: '', modifiedMs: 100_000, duration: 30 })).toEqual({ ms: 70_000, exact: false });
    expect(startOf({ creationTime: 'not a date' })).toBeNull();
  });

  it.each([
    ['a 5 s gap', 5, [{ kind: 'gap', ms: 5000 }]],
    ['a 2 s gap', 2, []],
    ['exactly 3 s', 3, []],
    ['a 4 s overlap', -4, [{ kind: 'overlap', ms: 4000 }]],
    ['a 3 s overlap', -3, []],
  ])('three clips whose second starts after %s show %j', (_name, space, expected) => {
    const t0 = Date.parse('2024-05-01T10:00:00Z');
    const files = [
      clip('/c/3.mp4', at(new Date(t0 + (20 + space) * 1000).toISOString(), 10)),
      clip('/c/1.mp4', at(new Date(t0).toISOString(), 10)),
      clip('/c/2.mp4', at(new Date(t0 + (10 + space) * 1000).toISOString(), 10)),
    ];
    const { lines } = sequenceLines(files);
    expect(lines.filter((l) => l.kind === 'file').map((l) => (l as { path: string }).path)).toEqual([
      '/c/1.mp4',
      '/c/2.mp4',
      '/c/3.mp4',
    ]);
    expect(lines.filter((l) => l.kind !== 'file').map((l) => ({ kind: l.kind, ms: (l as { ms: number }).ms }))).toEqual(
      expected,
    );
  });

  it('lists files without times after the timed ones in the order given and sums the group', () => {
    const layout = sequenceLines([
      clip('/c/x.mp4', {}),
      clip('/c/b.mp4', at('2024-05-01T10:01:00Z', 30)),
      clip('/c/a.mp4', at('2024-05-01T10:00:00Z', 30)),
      clip('/c/c.mp4', at('2024-05-01T10:02:00Z', 30)),
    ]);
    expect(layout.lines.map((l) => (l.kind === 'file' ? l.path : l.kind))).toEqual([
      '/c/a.mp4',
      'gap',
      '/c/b.mp4',
      'gap',
      '/c/c.mp4',
      '/c/x.mp4',
    ]);
    expect(layout.gapMs).toBe(60_000);
  });
});

describe('column widths', () => {
  it.each([
    ['nothing stored', null, [...DEFAULT_WIDTHS]],
    ['another length', [1, 2, 3], [...DEFAULT_WIDTHS]],
    ['a narrow trust column', [52, 240, 170, 80, 50, 86, 52, 82, 64], [52, 240, 170, 132, 50, 86, 52, 82, 64]],
    [
      'a trust width that is no number',
      [52, 240, 170, 'x', 50, 86, 52, 82, 64],
      [52, 240, 170, 132, 50, 86, 52, 82, 64],
    ],
    ['a good array', [60, 300, 200, 150, 50, 86, 52, 82, 64], [60, 300, 200, 150, 50, 86, 52, 82, 64]],
  ])('%s', (_name, raw, widths) => expect(normalizeWidths(raw)).toEqual(widths));

  it.each([
    [0, 10, 40],
    [0, 900, 600],
    [1, 60, 120],
    [2, 50, 96],
    [3, 50, 96],
    [5, 123.4, 123],
  ])('column %d dragged to %d becomes %d', (i, w, expected) =>
    expect(resizeColumn(DEFAULT_WIDTHS, i, w)[i]).toBe(expected),
  );
});

describe('order of videos', () => {
  const ids = [1, 2, 3, 4, 5];
  it.each([
    ['2nd and 4th up', [2, 4], 'up', [2, 4, 1, 3, 5]],
    ['2nd and 4th down', [2, 4], 'down', [1, 3, 5, 2, 4]],
    ['the first up gathers the block at the start', [1, 3], 'up', [1, 3, 2, 4, 5]],
    ['the last down stays', [5], 'down', [1, 2, 3, 4, 5]],
    ['nothing selected', [], 'up', [1, 2, 3, 4, 5]],
  ] as const)('%s', (_name, sel, dir, expected) =>
    expect(moveSelected(ids, new Set<number>(sel), dir)).toEqual(expected),
  );

  const v = (path: string, createdMs?: number) => ({ id: path, path, createdMs }) as VideoView;
  it.each([
    ['created ascending, a missing time as 0', 'created', 1, ['/c', '/a', '/b']],
    ['created descending', 'created', -1, ['/b', '/a', '/c']],
    ['name ascending, numbers by value', 'name', 1, ['/a', '/b', '/c']],
    ['name descending', 'name', -1, ['/c', '/b', '/a']],
  ] as const)('sorted by %s', (_name, by, dir, expected) => {
    const videos = [v('/b', 300), v('/a', 200), v('/c')];
    const byName: Record<string, string> = { '/a': '/x/clip 2.mp4', '/b': '/x/clip 10.mp4', '/c': '/x/Zeta.mp4' };
    const named = videos.map((x) => ({ ...x, path: byName[x.path], id: x.path }));
    const sorted =
      by === 'name'
        ? sortVideos(named, by, dir, 'en-US').map((x) => x.id)
        : sortVideos(videos, by, dir, 'en-US').map((x) => x.id);
    expect(sorted).toEqual(expected);
  });

  it.each([
    [0, 3, [2, 3, 4, 1, 5]],
    [4, 0, [5, 1, 2, 3, 4]],
    [1, 9, [1, 2, 3, 4, 5]],
  ])('a row dragged from %d to %d', (from, to, expected) => expect(moveTo(ids, from, to)).toEqual(expected));
});

describe('trust titles and summaries', () => {
  it.each([
    ['', '可信标识', '可信标识'],
    ['Trust credential', '可信标识', '可信标识'],
    ['Vertrauensmerkmal', 'Trust credential', 'Trust credential'],
    ['  公证编号 ', 'Trust credential', '公证编号'],
  ])('stored %j with the default %j shows %j', (stored, def, shown) =>
    expect(shownTrustTitle(stored, def)).toBe(shown),
  );

  it.each([
    ['Trust credential', 'Trust credential', ''],
    ['可信標識', 'Trust credential', ''],
    [' Notary no. ', 'Trust credential', 'Notary no.'],
  ])('%j is stored as %j', (input, def, stored) => expect(storedTrustTitle(input, def)).toBe(stored));

  it('summarises the first two distinct names over the files and counts the rest', () => {
    const files = [
      [
        { name: 'A', value: 'a1' },
        { name: 'B', value: 'b1' },
      ],
      [
        { name: 'A', value: 'a2' },
        { name: 'C', value: 'c2' },
        { name: 'D', value: 'd2' },
      ],
    ];
    expect(trustSummary(files)).toEqual({ values: ['a1', 'b1'], more: 2 });
    expect(trustSummary([[], []])).toEqual({ values: [], more: 0 });
  });
});
