// Tables of the strip model: entries and placeholders, focus, selection and when it is dropped,
// playback changes, tag keys and the capture tags.
import { describe, expect, it } from 'vitest';
import { shallowEqual } from '../../../../stores/createStore';
import type { EntryContext } from './stripEntries';
import { playback, shot, video } from './stripFixtures';
import * as m from './stripModel';
import { captureTags, presetMap, tagKeyAction } from './stripTags';

const ctx: EntryContext = {
  caseDir: '/c',
  fileById: new Map([[7, '/m/clip.mp4']]),
  projectFiles: ['/m/clip.mp4'],
  fileOffsets: new Map(),
};

/** A strip of the shots at these times (ids 1, 2, ...), the playback at `at`. */
function strip(times: number[], at = 0): m.StripModel {
  const base = m.forVideo(m.emptyStrip(), playback({ logicalTime: at }));
  return m.loaded(
    base,
    times.map((t, i) => shot(i + 1, t)),
    ctx,
  );
}
const ids = (s: m.StripModel) => s.entries.map((e) => e.id);

describe('strip model: entries and placeholders', () => {
  it('sorts entries by time, marks them and lets a placeholder give way to the stored shot of its name', () => {
    let s = strip([30, 10]);
    expect(ids(s)).toEqual([2, 1]);
    expect(s.marks).toEqual([
      { id: 2, time: 10, videoName: 'clip', name: 'clip@10.00.png' },
      { id: 1, time: 30, videoName: 'clip', name: 'clip@30.00.png' },
    ]);
    const temp = m.placeholderId(s, 5000);
    s = m.addPlaceholder(s, m.placeholderEntry(temp, 'clip@20.00.png', 'blob:x', 20), ctx);
    expect(ids(s)).toEqual([2, -5000, 1]);
    expect(s.entries[1]).toMatchObject({
      time: 20,
      logical: 20,
      videoName: 'clip',
      imageUrl: 'blob:x',
      thumbUrl: null,
    });
    s = m.loaded(s, [shot(1, 30), shot(2, 10), shot(9, 20)], ctx);
    expect(ids(s)).toEqual([2, 9, 1]);
    expect(s.placeholders).toEqual([]);
  });

  it('gives a placeholder an id no entry has and drops it (with its selection) once', () => {
    let s = strip([1]);
    s = m.addPlaceholder(s, m.placeholderEntry(m.placeholderId(s, 70), 'a@1.00.png', '', 1), ctx);
    expect(m.placeholderId(s, 70)).toBe(-71);
    s = m.select(s, -70, 0, false);
    const dropped = m.dropPlaceholder(s, -70, ctx);
    expect(ids(dropped)).toEqual([1]);
    expect(dropped.selectedId).toBeNull();
    expect(m.dropPlaceholder(dropped, -70, ctx)).toBe(dropped);
  });

  it('a removed shot leaves the entries, the marks, the selection and the chosen focus', () => {
    let s = m.select(strip([10, 20, 30]), 2, 0, false);
    s = m.removeShot(s, 2, ctx);
    expect(ids(s)).toEqual([1, 3]);
    expect(s.marks.map((k) => k.id)).toEqual([1, 3]);
    expect(s).toMatchObject({ selectedId: null, chosenFocus: null, focusId: 1 });
  });

  it('a patch of a shot shows at once; a load without the selected shot drops the selection', () => {
    let s = m.patchShot(strip([10, 20]), 2, { featured: 1, focusNote: 'n' }, ctx);
    expect(s.entries[1]).toMatchObject({ featured: 1, focusNote: 'n' });
    s = m.loaded(m.select(s, 2, 0, false), [shot(1, 10)], ctx);
    expect(s.selectedId).toBeNull();
  });
});

describe('strip model: focus and selection', () => {
  it.each([
    [0, 1],
    [14.9, 1],
    [15, 1],
    [15.1, 2],
    [99, 3],
  ])('at playback time %s the focus is shot %s', (at, focus) => {
    expect(strip([10, 20, 30], at).focusId).toBe(focus);
  });

  it('the chosen focus stays while the playback moves, and the wheel keeps it within the strip', () => {
    let s = m.moveFocus(strip([10, 20, 30], 10), 1);
    expect(s.focusId).toBe(2);
    s = m.moved(s, playback({ logicalTime: 30 }), 0);
    expect(s.focusId).toBe(2);
    expect(m.moveFocus(s, 10).focusId).toBe(3);
    expect(m.moveFocus(s, -10).focusId).toBe(1);
    expect(m.moveFocus(s, 0)).toBe(s);
  });

  it('selecting makes the focus and opens the strip unless a full view is on', () => {
    const closed = { ...strip([10, 20]), collapsed: true };
    expect(m.select(closed, 2, 5, false)).toMatchObject({ selectedId: 2, selectedAt: 5, focusId: 2, collapsed: false });
    expect(m.select(closed, 2, 5, true).collapsed).toBe(true);
  });

  it.each([
    ['within 1.2 s of selecting', 'clip.mp4', 40, 1000, false, 20],
    ['near the shot', 'clip.mp4', 20.4, 5000, false, 20],
    ['more than 0.5 s away', 'clip.mp4', 20.6, 5000, false, null],
    ['in another file', 'other.mp4', 20, 5000, false, null],
    ['in an image set', 'other.mp4', 90, 5000, true, 20],
  ])('a move of the playback %s leaves the selection at %s', (_name, file, at, after, imageSet, want) => {
    const s = m.select(strip([10, 20]), 2, 100_000, false);
    const next = m.moved(s, playback({ currentFilePath: `/m/${file}`, logicalTime: at, imageSet }), 100_000 + after);
    expect(next.selectedId).toBe(want === null ? null : 2);
  });
});

describe('strip model: playback changes and what views read', () => {
  it.each([
    ['nothing', {}, 'none'],
    ['the time', { logicalTime: 3 }, 'moved'],
    ['the file', { currentFilePath: '/m/b.mp4' }, 'moved'],
    ['the image-set mode', { imageSet: true }, 'moved'],
    ['the offsets', { fileOffsets: new Map([['/m/clip.mp4', 4]]), logicalTime: 3 }, 'offsets'],
    ['the video', { video: video({ id: 'v2' }), logicalTime: 3 }, 'video'],
    ['the video path', { video: video({ path: '/m/x.mp4' }) }, 'video'],
    ['the project', { projectId: 'p2', video: video({ id: 'v2' }) }, 'project'],
  ])('a change of %s is "%s"', (_name, over, want) => {
    expect(m.playbackChange(playback(), playback(over as Partial<m.StripPlayback>))).toBe(want);
  });

  it('a time tick that changes nothing shown gives an equal snapshot', () => {
    const s = strip([10, 20], 10);
    const later = m.moved(s, playback({ logicalTime: 11 }), 0);
    expect(later).not.toBe(s);
    expect(shallowEqual(m.stripSnapshot(s), m.stripSnapshot(later))).toBe(true);
    expect(shallowEqual(m.stripSnapshot(s), m.stripSnapshot(m.moved(s, playback({ logicalTime: 19 }), 0)))).toBe(false);
  });

  it('a new video empties the strip; a new project forgets presets and annotations', () => {
    const s = { ...m.select(strip([10]), 1, 0, false), presets: new Map([['v1', [3]]]) };
    expect(m.forVideo(s, playback({ video: video({ id: 'v2' }) }))).toMatchObject({
      entries: [],
      selectedId: null,
      loaded: false,
      focusId: null,
    });
    expect(m.presetIdsOf(s)).toEqual([3]);
    expect(m.presetIdsOf(m.forProject(s, [5]))).toEqual([]);
    expect(m.forProject(s, [5]).stickyIds).toEqual([5]);
  });
});

describe('strip model: tags', () => {
  const withPresets = (s: m.StripModel) => ({
    ...s,
    presets: presetMap([
      ['v1', 3],
      ['v2', 4],
      ['v1', 5],
    ]),
  });

  it('reads preset pairs by video and joins capture tags without repeats', () => {
    expect([
      ...presetMap([
        ['v1', 3],
        ['v2', 4],
        ['v1', 5],
      ]),
    ]).toEqual([
      ['v1', [3, 5]],
      ['v2', [4]],
    ]);
    expect(captureTags([1, 3], [3, 5])).toEqual([1, 3, 5]);
  });

  it.each([
    ['a preset with a shot selected', 3, 2, false, { kind: 'locked' }],
    ['a tag without a selection', 1, null, false, { kind: 'sticky' }],
    ['a tag the selected shot lacks', 1, 2, false, { kind: 'shot', shotId: 2, on: false }],
    ['a tag the selected shot has', 1, 2, true, { kind: 'shot', shotId: 2, on: true }],
    ['a tag with a placeholder selected', 1, -9, false, { kind: 'none' }],
  ])('%s', (_name, tag, selected, has, want) => {
    const s = { ...withPresets(strip([10, 20])), selectedId: selected };
    expect(tagKeyAction(s, tag, () => has)).toEqual(want);
  });
});
