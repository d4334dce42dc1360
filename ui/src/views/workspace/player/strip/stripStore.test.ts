import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setBridge } from '../../../../platform/bridge';
import { setPresenting } from '../../../../shell/presentation';
import { resetTagStore, loadTagLinks, loadTags, stickyTags } from '../../../../stores/tagStore';
import { installFakeBridge, ok, type FakeBridge } from '../../../../testing/fakeBridge';
import { playback, shot, video } from './stripFixtures';
import { createStripStore, PLACEHOLDER_MS, type StripPlayback, type StripStore } from './stripStore';

let fake: FakeBridge;
let store: StripStore;
let seeks: number[];
let notices: string[];

/** Waits until the fake bridge settles: every pending promise chain of the store has run. */
const settle = async () => {
  for (let i = 0; i < 20; i++) await Promise.resolve();
  await new Promise((r) => setTimeout(r, 0));
  for (let i = 0; i < 20; i++) await Promise.resolve();
};

beforeEach(() => {
  localStorage.clear();
  resetTagStore();
  fake = installFakeBridge();
  fake.commands.shots_list_video = () => ok([shot(1, 10), shot(2, 20), shot(3, 30)]);
  fake.commands.tag_list = () =>
    ok([
      { id: 1, name: 'A', shortcut: null },
      { id: 2, name: 'B', shortcut: null },
      { id: 3, name: 'C', shortcut: null },
    ]);
  fake.commands.shot_tags_map = () => ok({ links: [] });
  fake.commands.video_categories = () => ok([['v1', 3]]);
  fake.commands.shot_annotations_all = () => ok([]);
  seeks = [];
  notices = [];
  store = createStripStore({ onSeek: (t) => seeks.push(t), notify: (t) => notices.push(t) });
});
afterEach(() => {
  store.dispose();
  setBridge(null);
  setPresenting(false);
  vi.useRealTimers();
});

async function open(over: Partial<StripPlayback> = {}) {
  store.setPlayback(playback(over));
  await settle();
  await loadTags('', true);
  await loadTagLinks(['p1'], true);
  await settle();
}

describe('strip store', () => {
  it('loads the shots of the video, focuses the one nearest the playback and marks them', async () => {
    await open({ logicalTime: 19 });
    const snap = store.get();
    expect(snap.entries.map((e) => e.id)).toEqual([1, 2, 3]);
    expect(snap.focusId).toBe(2);
    expect(snap.marks).toEqual([
      { id: 1, time: 10, videoName: 'clip', name: 'clip@10.00.png' },
      { id: 2, time: 20, videoName: 'clip', name: 'clip@20.00.png' },
      { id: 3, time: 30, videoName: 'clip', name: 'clip@30.00.png' },
    ]);
    expect(fake.calls.find((c) => c.cmd === 'shots_list_video')?.args).toEqual({ video_id: 'v1' });
  });

  it('selecting seeks to the logical time; the wheel focus stays the user choice', async () => {
    await open({ fileOffsets: new Map([['/m/clip.mp4', 5]]) });
    store.select(2, { seek: true });
    expect(seeks).toEqual([25]);
    expect(store.get()).toMatchObject({ selectedId: 2, focusId: 2 });
    store.moveFocus(5);
    expect(store.get().focusId).toBe(3);
  });

  it('new file offsets of a sequence move the entries and their marks', async () => {
    await open();
    store.setPlayback(playback({ fileOffsets: new Map([['/m/clip.mp4', 100]]) }));
    expect(store.get().entries.map((e) => e.logical)).toEqual([110, 120, 130]);
    expect(store.get().marks.map((k) => k.time)).toEqual([110, 120, 130]);
  });

  it('a key of a preset category shows the locked message and changes nothing', async () => {
    await open();
    store.select(1);
    store.tagKey(3);
    await settle();
    expect(notices).toEqual(['Preset of this video — change it in Video management']);
    expect(fake.namesCalled()).not.toContain('shot_tags_apply');
    expect(stickyTags('p1')).toEqual([]);
  });

  it('a tag key toggles the tag on the selected shot, else a sticky tag', async () => {
    await open();
    store.tagKey(1);
    expect(stickyTags('p1')).toEqual([1]);
    expect(store.captureTagIds()).toEqual([1, 3]);
    store.select(2);
    store.tagKey(2);
    await settle();
    expect(fake.calls.filter((c) => c.cmd === 'shot_tags_apply').map((c) => c.args)).toEqual([
      { shot_ids: [2], add_tag_ids: [2], remove_tag_ids: [] },
    ]);
    store.tagKey(2);
    await settle();
    expect(fake.calls.filter((c) => c.cmd === 'shot_tags_apply').at(-1)?.args).toEqual({
      shot_ids: [2],
      add_tag_ids: [],
      remove_tag_ids: [2],
    });
  });

  it('drops the selection once the playback moves away, not within 1.2 s of selecting', async () => {
    await open({ logicalTime: 20 });
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(100_000);
    store.select(2);
    store.setPlayback(playback({ logicalTime: 40 }));
    expect(store.get().selectedId).toBe(2);
    vi.setSystemTime(101_300);
    store.setPlayback(playback({ logicalTime: 20.3 }));
    expect(store.get().selectedId).toBe(2);
    store.setPlayback(playback({ logicalTime: 21 }));
    expect(store.get().selectedId).toBeNull();
  });

  it('deleting takes the shot out of the strip and removes file and record', async () => {
    await open();
    fake.commands.shot_remove_image_set = () => ok(false);
    fake.commands.shot_remove = () => {
      fake.commands.shots_list_video = () => ok([shot(1, 10), shot(3, 30)]);
      return ok(null);
    };
    store.select(2);
    await store.remove(2);
    await settle();
    expect(store.get().entries.map((e) => e.id)).toEqual([1, 3]);
    expect(store.get().selectedId).toBeNull();
    expect(
      fake.calls
        .filter((c) => ['remove_file', 'shot_remove_image_set', 'shot_remove'].includes(c.cmd))
        .map((c) => [c.cmd, c.args]),
    ).toEqual([
      ['remove_file', { path: 'p/shots/raw/clip@20.00.png' }],
      ['shot_remove_image_set', { rel_path: 'p/shots/raw/clip@20.00.png' }],
      ['shot_remove', { rel_path: 'p/shots/raw/clip@20.00.png' }],
    ]);
    expect(notices).toEqual(['Deleted clip@20.00.png']);
  });

  it('refuses deleting in presentation mode', async () => {
    await open();
    setPresenting(true);
    await store.remove(2);
    expect(store.get().entries).toHaveLength(3);
    expect(fake.namesCalled()).not.toContain('remove_file');
  });

  it('a placeholder shows at once and gives way to the stored shot', async () => {
    await open();
    const temp = store.addPlaceholder('clip@25.00.png', 'blob:x', 25);
    expect(temp).toBeLessThan(0);
    expect(store.get().entries.map((e) => e.id)).toEqual([1, 2, temp, 3]);
    fake.commands.shots_list_video = () => ok([shot(1, 10), shot(2, 20), shot(9, 25), shot(3, 30)]);
    await store.resolvePlaceholder(temp, 9);
    expect(store.get().entries.map((e) => e.id)).toEqual([1, 2, 9, 3]);
    expect(store.get().selectedId).toBe(9);
  });

  it('a placeholder whose record failed leaves after 20 s', async () => {
    await open();
    vi.useFakeTimers();
    const temp = store.addPlaceholder('clip@25.00.png', 'blob:x', 25);
    await store.resolvePlaceholder(temp, null);
    vi.advanceTimersByTime(PLACEHOLDER_MS - 1);
    expect(store.get().entries).toHaveLength(4);
    vi.advanceTimersByTime(1);
    expect(store.get().entries).toHaveLength(3);
  });

  it('repairs foreign relative paths once per video and reloads when something changed', async () => {
    let repaired = false;
    fake.commands.shots_list_video = () =>
      ok([shot(1, 10, { relPath: repaired ? 'p/shots/raw/clip@10.00.png' : 'C:\\case\\p\\clip@10.00.png' })]);
    fake.commands.shot_repair_rel_paths = () => {
      repaired = true;
      return ok(1);
    };
    await open();
    expect(fake.namesCalled().filter((n) => n === 'shot_repair_rel_paths')).toHaveLength(1);
    expect(fake.namesCalled().filter((n) => n === 'shots_list_video')).toHaveLength(2);
    expect(store.get().entries[0].relPath).toBe('p/shots/raw/clip@10.00.png');
  });

  it('asks for missing thumbnails once per video', async () => {
    fake.commands.shots_list_video = () => ok([shot(1, 10, { thumbRelPath: null })]);
    fake.commands.shots_backfill_thumbs = () => ok(0);
    await open();
    await store.reload();
    await settle();
    expect(fake.calls.filter((c) => c.cmd === 'shots_backfill_thumbs').map((c) => c.args)).toEqual([
      { project_id: 'p1' },
    ]);
  });

  it('makes one shot per image of an image set without shots', async () => {
    const images = video({
      kind: 'images',
      files: ['/i/a.png', '/i/b.png', '/i/c.png'],
      fileIds: { '/i/a.png': 4, '/i/c.png': 6 },
    });
    fake.commands.shots_list_video = () => ok([]);
    fake.commands.shot_repair_rel_paths = () => ok(0);
    fake.commands.video_file_id_by_path = () => ok(null);
    await open({ video: images, imageSet: true });
    const upserts = fake.calls
      .filter((c) => c.cmd === 'shot_upsert')
      .map((c) => c.args.shot as Record<string, unknown>);
    expect(
      upserts.map((s) => [s.fileId, s.relPath, s.name, s.timeSecs, s.logicalTime, s.thumbRelPath, s.videoId]),
    ).toEqual([
      [4, '/i/a.png', 'a.png', 0, 0, null, 'v1'],
      [6, '/i/c.png', 'c.png', 2, 2, null, 'v1'],
    ]);
    expect(fake.namesCalled().filter((n) => n === 'shots_list_video').length).toBeGreaterThanOrEqual(2);
  });
});
