import { describe, expect, it } from 'vitest';
import type { Shot } from '../../api/records';
import type { VideoView } from '../../stores/projectView';
import {
  clickSelect,
  clickSort,
  filterShots,
  INITIAL_SORT,
  NO_SELECTION,
  noteBodies,
  rangeIds,
  selectAll,
  shotFilter,
  shotShown,
  sortShots,
  treeCounts,
  videoIndex,
  videoOfShot,
  type FilterState,
  type ShotFacts,
} from './classifyModel';

const shot = (id: number, fileId: number, t: number | null, extra: Partial<Shot> = {}): Shot =>
  ({
    id,
    fileId,
    name: `clip@${t}.png`,
    timeSecs: t,
    logicalTime: t,
    featured: 0,
    videoId: '',
    videoName: '',
    ...extra,
  }) as Shot;

const video = (id: string, name: string, files: Record<string, number>): VideoView =>
  ({ id, name, path: Object.keys(files)[0] ?? '', files: Object.keys(files), fileIds: files }) as VideoView;

const videos = [video('vA', ' Lobby ', { '/v/a1.mp4': 1, '/v/a2.mp4': 2 }), video('', '', { '/v/b.mp4': 3 })];
const index = videoIndex(videos);
const vid = (s: Shot) => videoOfShot(s, index);

describe('video of a shot', () => {
  it.each([
    ['a file of a named video', shot(1, 2, 0), { key: 'vA', name: 'Lobby', order: 0 }],
    ['a video without id or name', shot(2, 3, 0), { key: '/v/b.mp4', name: 'b', order: 1 }],
    [
      'no owning video',
      shot(3, 9, 0, { videoId: 'old', videoName: 'Old clip' }),
      { key: 'old', name: 'Old clip', order: 9999 },
    ],
    ['nothing known', shot(4, 9, 0), { key: '—', name: '—', order: 9999 }],
  ])('%s', (_, s, expected) => {
    expect(vid(s)).toEqual(expected);
  });
});

describe('filter', () => {
  const shots = [
    shot(1, 1, 1, { name: 'Door@1.png', featured: 1 }),
    shot(2, 3, 2, { name: 'Hall@2.png' }),
    shot(3, 1, 3, { name: 'Car@3.png' }),
  ];
  const facts: ShotFacts = {
    tags: (id) => ({ 1: [7], 2: [7, 8] })[id] ?? [],
    notes: noteBodies([
      { shotId: 3, kind: 'note', purpose: 'evidence', body: 'The RED car leaves' },
      { shotId: 2, kind: 'note', purpose: 'evidence', body: 'A blue' },
      { shotId: 2, kind: 'note', purpose: 'scene', body: 'VAN parks' },
    ]),
    itemCount: (id) => (id === 2 ? 3 : 0),
    video: vid,
  };
  const base: FilterState = {
    tree: { kind: 'all' },
    videos: new Set(),
    search: '',
    featuredOnly: false,
    annotatedOnly: false,
  };
  const shown = (f: Partial<FilterState>) =>
    shots.filter((s) => shotShown(s, { ...base, ...f }, facts)).map((s) => s.id);

  it.each([
    ['nothing', {}, [1, 2, 3]],
    ['a name, any case, trimmed', { search: '  hall ' }, [2]],
    ['a text only in a note body', { search: 'red car' }, [3]],
    ['a text in the second note of a shot', { search: 'van p' }, [2]],
    ['never a text across two notes', { search: 'blue van' }, []],
    ['a video', { videos: new Set(['vA']) }, [1, 3]],
    ['key images', { featuredOnly: true }, [1]],
    ['annotated shots', { annotatedOnly: true }, [2]],
    ['untagged shots', { tree: { kind: 'untagged' } as const }, [3]],
    ['one tag', { tree: { kind: 'tag', id: 8 } as const }, [2]],
    ['a tag and a search together', { tree: { kind: 'tag', id: 7 } as const, search: 'door' }, [1]],
  ])('by %s', (_, f, ids) => {
    expect(shown(f)).toEqual(ids);
  });

  describe('as the search is typed', () => {
    const full = (f: FilterState) => shots.filter(shotFilter(f, facts)).map((s) => s.id);
    // Each sequence is filtered step by step, each step from the one before, and must show what
    // filtering all shots shows.
    it.each([
      ['a growing search', [{ search: 'c' }, { search: 'ca' }, { search: 'car' }, { search: 'car@' }]],
      ['a search cut back and typed again', [{ search: 'hal' }, { search: 'h' }, { search: 'ha' }, { search: '' }]],
      ['a word typed before and after a space', [{ search: 'red' }, { search: 'red ' }, { search: 'red c' }]],
      [
        'other choices changed between keys',
        [
          { search: 'a' },
          { search: 'a', featuredOnly: true },
          { search: 'a' },
          { search: 'ar', tree: { kind: 'untagged' } as const },
        ],
      ],
      [
        'from one tag to another',
        [{ tree: { kind: 'tag', id: 8 } as const }, { tree: { kind: 'tag', id: 7 } as const, search: 'l' }],
      ],
    ] as const)('%s', (_, steps) => {
      let last = null;
      for (const step of steps) {
        const f = { ...base, ...step };
        last = filterShots(shots, f, facts, last);
        expect(last.shown.map((s) => s.id)).toEqual(full(f));
      }
    });

    it('narrows only what the last filtering showed, and only for the same shots and facts', () => {
      const last = { list: shots, facts, filter: { ...base, search: 'ca' }, shown: [] };
      const longer = { ...base, search: 'car' };
      expect(filterShots(shots, longer, facts, last).shown).toEqual([]);
      expect(filterShots([...shots], longer, facts, last).shown.map((s) => s.id)).toEqual([3]);
      expect(filterShots(shots, longer, { ...facts }, last).shown.map((s) => s.id)).toEqual([3]);
      expect(filterShots(shots, { ...base, search: 'c' }, facts, last).shown.map((s) => s.id)).toEqual([3]);
    });
  });

  it('counts all, untagged and each tag', () => {
    expect(treeCounts(shots, facts.tags)).toEqual({
      all: 3,
      untagged: 1,
      byTag: new Map([
        [7, 2],
        [8, 1],
      ]),
    });
  });
});

describe('sort', () => {
  // Video A holds files 1 and 2, video B file 3; ids chosen so that ties by id show.
  const shots = [shot(1, 3, 5), shot(2, 1, 9), shot(3, 2, 1), shot(4, 1, 9), shot(5, 9, 2), shot(6, 3, 0)];
  const order = (s: typeof INITIAL_SORT) => sortShots(shots, s, vid).map((x) => x.id);

  it.each([
    ['by video ascending', INITIAL_SORT, [3, 2, 4, 6, 1, 5]],
    [
      'by video descending keeps the videos in order and reverses times inside',
      clickSort(INITIAL_SORT, 'video'),
      [4, 2, 3, 1, 6, 5],
    ],
    ['by time descending (its default), ties by video order', clickSort(INITIAL_SORT, 'time'), [2, 4, 1, 5, 3, 6]],
    ['by time ascending', clickSort(clickSort(INITIAL_SORT, 'time'), 'time'), [6, 3, 5, 1, 2, 4]],
  ])('%s', (_, s, ids) => {
    expect(order(s)).toEqual(ids);
  });

  it('remembers each key direction when switching keys', () => {
    const s = clickSort(clickSort(clickSort(INITIAL_SORT, 'video'), 'time'), 'video');
    expect(s).toEqual({ key: 'video', dir: { video: -1, time: -1 } });
  });
});

describe('selection', () => {
  const shown = [10, 11, 12, 13, 14];

  it.each([
    ['a click selects only that shot', { ids: [10, 11], anchor: 10 }, 12, 'single', { ids: [12], anchor: 12 }],
    [
      'shift selects from the anchor, inclusive',
      { ids: [11], anchor: 11 },
      13,
      'range',
      { ids: [11, 12, 13], anchor: 11 },
    ],
    ['shift backwards', { ids: [13], anchor: 13 }, 10, 'range', { ids: [10, 11, 12, 13], anchor: 13 }],
    [
      'shift after the anchor was filtered out selects just the clicked shot',
      { ids: [99], anchor: 99 },
      12,
      'range',
      { ids: [12], anchor: 12 },
    ],
    ['toggle adds', { ids: [10], anchor: 10 }, 12, 'toggle', { ids: [10, 12], anchor: 12 }],
    ['toggle removes', { ids: [10, 12], anchor: 10 }, 10, 'toggle', { ids: [12], anchor: 10 }],
  ] as const)('%s', (_, sel, id, mode, expected) => {
    expect(clickSelect({ ids: [...sel.ids], anchor: sel.anchor }, shown, id, mode)).toEqual(expected);
  });

  it('clamps range indices and needs an anchor', () => {
    expect(rangeIds(shown, 9, 1)).toEqual([11, 12, 13, 14]);
    expect(rangeIds(shown, -1, 3)).toEqual([13]);
    expect(rangeIds([], 0, 0)).toEqual([]);
  });

  it('select all takes every shown shot, and clears when all are selected', () => {
    const all = selectAll(NO_SELECTION, shown);
    expect(all.ids).toEqual(shown);
    expect(selectAll({ ids: [14, 10, 11, 12, 13, 99], anchor: 10 }, shown)).toEqual(NO_SELECTION);
  });
});

describe('filtering the sorted shots', () => {
  // Ties in time and in video, so that only a stable sort keeps the two orders the same.
  const shots = [6, 1, 4, 3, 5, 2, 8, 7].map((id) =>
    shot(id, (id % 3) + 1, id % 4, { name: id % 2 ? `Odd@${id}.png` : `Even@${id}.png`, featured: id % 3 ? 0 : 1 }),
  );
  const facts: ShotFacts = { tags: () => [], notes: new Map(), itemCount: () => 0, video: vid };
  const base: FilterState = {
    tree: { kind: 'all' },
    videos: new Set(),
    search: '',
    featuredOnly: false,
    annotatedOnly: false,
  };
  const sorts = [INITIAL_SORT, clickSort(INITIAL_SORT, 'video'), clickSort(INITIAL_SORT, 'time')];
  const filters: Partial<FilterState>[] = [{ search: 'odd' }, { featuredOnly: true }, { videos: new Set(['vA']) }];
  it.each(sorts.flatMap((s) => filters.map((f) => [s, f] as const)))('%j, %j', (s, f) => {
    const filter = { ...base, ...f };
    const ids = (list: Shot[]) => list.map((x) => x.id);
    expect(ids(sortShots(shots, s, vid).filter(shotFilter(filter, facts)))).toEqual(
      ids(
        sortShots(
          shots.filter((x) => shotShown(x, filter, facts)),
          s,
          vid,
        ),
      ),
    );
  });
});
