import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { emitPageEvent, PAGE_EVENTS } from '../events/pageEvents';
import { setBridge } from '../platform/bridge';
import { setPresenting } from '../shell/presentation';
import { installFakeBridge, ok, type FakeBridge } from '../testing/fakeBridge';
import { nextTagColor, tagColor, tagGlyph, tagNameProblem } from './tagLook';
import * as tags from './tagStore';

let fake: FakeBridge;
beforeEach(() => {
  localStorage.clear();
  tags.resetTagStore();
  fake = installFakeBridge();
});
afterEach(() => {
  setBridge(null);
  setPresenting(false);
});

describe('tag look', () => {
  it.each([
    [{ id: 1, color: '#abcdef' }, '#abcdef', 'circle'],
    [{ id: 1, color: 'red' }, '#0072B2', 'circle'],
    [{ id: 11, color: '' }, '#0072B2', 'triangle'],
    [{ id: 0 }, '#0072B2', 'circle'],
    [{ id: 8 }, '#8B5A2B', 'plus'],
    [{ id: 9 }, '#5D3A9B', 'circle'],
  ])('%j', (tag, color, glyph) => {
    expect([tagColor(tag), tagGlyph(tag)]).toEqual([color, glyph]);
  });

  it('nextTagColor takes the first unused colour, else goes round', () => {
    expect(nextTagColor([{ color: '#0072b2' }])).toBe('#D55E00');
    const all = [
      '#0072B2',
      '#D55E00',
      '#009E73',
      '#CC79A7',
      '#E69F00',
      '#56B4E9',
      '#B79F00',
      '#8B5A2B',
      '#5D3A9B',
      '#6B7280',
    ];
    expect(nextTagColor([...all, '#000000'].map((color) => ({ color })))).toBe('#D55E00');
  });

  it.each([
    ['  ', '', 'tag.dlg.name.empty'],
    ['一二三四五六', '', null],
    ['一二三四五六七', '', 'tag.dlg.name.cjk'],
    ['abcdefghijklmnop', '', null],
    ['abcdefghijklmnopq', '', 'tag.dlg.name.len'],
    ['ok', 'x'.repeat(49), 'tag.dlg.long.len'],
    ['😀'.repeat(16), '', null],
  ])('name %s', (name, long, problem) => {
    expect(tagNameProblem(name, long)).toBe(problem);
  });
});

describe('tag store', () => {
  it('caches the tag list per key while it is not empty', async () => {
    fake.commands.tag_list = () =>
      ok([
        { id: 1, name: 'A', shortcut: 3 },
        { id: 2, name: 'B', shortcut: null },
      ]);
    await tags.loadTags('/case');
    await tags.loadTags('/case');
    expect(fake.namesCalled()).toEqual(['tag_list']);
    expect([tags.tagForKey(3)?.id, tags.tagForKey(2)?.id, tags.tagForKey(5)]).toEqual([1, 2, undefined]);
  });

  it('patches a loaded link map locally', async () => {
    fake.commands.shot_tags_map = () => ok({ links: [{ shotId: 5, tagIds: [1, 2], primaryTagId: 1 }] });
    await tags.loadTagLinks(['p1']);
    await tags.loadTagLinks(['p1']);
    await tags.applyTags([5, 6], [3], [1]);
    expect(tags.shotTagSet(5)).toEqual({ shotId: 5, tagIds: [2, 3], primaryTagId: 2 });
    expect(tags.shotTagSet(6)).toEqual({ shotId: 6, tagIds: [3], primaryTagId: 3 });
    expect(fake.namesCalled()).toEqual(['shot_tags_map', 'shot_tags_apply']);
  });

  it('reloads the tag project links when no map is loaded', async () => {
    tags.setTagProject('p9');
    fake.commands.shot_tags_map = () => ok({ links: [] });
    await tags.applyTags([1], [2], []);
    expect(fake.calls.map((c) => [c.cmd, c.args])).toEqual([
      ['shot_tags_apply', { shot_ids: [1], add_tag_ids: [2], remove_tag_ids: [] }],
      ['shot_tags_map', { project_ids: ['p9'] }],
    ]);
  });

  it('reads the shot counts of the loaded tags again after a tagging and after a change of shots', async () => {
    let count = 1;
    fake.commands.tag_list = () => ok([{ id: 1, name: 'A', shotCount: count }]);
    fake.commands.shot_tags_apply = () => ok({ added: 4, removed: 0 });
    await tags.loadTags('/case');
    count = 5;
    await tags.applyTags([2, 3, 4, 5], [1], []);
    await vi.waitFor(() => expect(tags.cachedTags()[0].shotCount).toBe(5));
    count = 4;
    emitPageEvent(PAGE_EVENTS.shots);
    await vi.waitFor(() => expect(tags.cachedTags()[0].shotCount).toBe(4));
  });

  it('applyTags is refused in presentation mode', async () => {
    setPresenting(true);
    await expect(tags.applyTags([1], [2], [])).rejects.toThrow('DEMO_BLOCKED');
    expect(fake.calls).toEqual([]);
  });

  it('sticky tags drop non-numbers and toggle', () => {
    localStorage.setItem('qorvex.tags.sticky.p1', JSON.stringify([1, 'x', 2]));
    expect(tags.stickyTags('p1')).toEqual([1, 2]);
    expect(tags.toggleStickyTag('p1', 1)).toEqual([2]);
    expect(tags.toggleStickyTag('p1', 7)).toEqual([2, 7]);
    localStorage.setItem('qorvex.tags.sticky.p2', '{bad');
    expect(tags.stickyTags('p2')).toEqual([]);
  });
});
