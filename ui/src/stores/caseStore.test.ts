import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CaseSnapshot, Project, Video } from '../api/records';
import { setLanguage } from '../i18n/translate';
import { setBridge, type Envelope } from '../platform/bridge';
import { setPresenting } from '../shell/presentation';
import { fail, installFakeBridge, ok, type FakeBridge } from '../testing/fakeBridge';
import { absoluteCasePath, caseRelativePath, effectivePath } from './casePaths';
import { caseNamingDefaults } from './caseNaming';
import * as store from './caseStore';
import { normalizeSetting, projectViewOf, viewToRecord } from './projectView';

const file = (id: number, seqIndex: number, origin: string, inCase = '') => ({
  id,
  videoId: 'v1',
  seqIndex,
  fileName: origin.split('/').pop()!,
  originFilepath: origin,
  inCaseFileName: inCase,
  hash: 'h' + id,
});
const video = (id: string, sortSeq: number, files: ReturnType<typeof file>[]): Video => ({
  id,
  projectId: 'p1',
  kind: 'video',
  sortSeq,
  name: id,
  position: 3,
  done: false,
  addedMs: 10,
  files,
});
const project = (id: string, videos: Video[] = []): Project => ({
  id,
  caseId: 'c1',
  name: id,
  currentVideoId: videos[0]?.id ?? '',
  workDir: '/cases/A/' + id,
  screenshotDir: '/cases/A/' + id + '/shots',
  outDir: '',
  videos,
});
const snapshot = (caseId: string, projects: Project[], copy = false): CaseSnapshot => ({
  case: { id: caseId, name: 'Case A', copyVideosToCase: copy, updatedMs: 1 },
  projects,
  watermarks: [],
  projectWatermarks: [],
  watermarkTemplates: [],
});

let fake: FakeBridge;
beforeEach(async () => {
  localStorage.clear();
  fake = installFakeBridge();
  await store.closeCase();
  fake.calls.length = 0;
});
afterEach(() => {
  setBridge(null);
  setPresenting(false);
  setLanguage('en-US');
});

describe('case paths', () => {
  it.each([
    ['/abs/x.mp4', '/cases/A', '/abs/x.mp4'],
    ['C:\\v\\x.mp4', '/cases/A', 'C:/v/x.mp4'],
    ['//?/C:/v/x.mp4', '/cases/A', 'C:/v/x.mp4'],
    ['shots/raw/a.png', '/cases/A/', '/cases/A/shots/raw/a.png'],
    ['shots\\a.png', '/cases/A', '/cases/A/shots/a.png'],
    ['shots/a.png', '', 'shots/a.png'],
  ])('absoluteCasePath %s', (path, dir, out) => {
    expect(absoluteCasePath(path, dir)).toBe(out);
  });

  it.each([
    ['/cases/A/shots/a.png', '/cases/A', 'shots/a.png'],
    ['\\cases\\A\\b.png', '/cases/A', 'b.png'],
    ['/cases/AB/x', '/cases/A', '/cases/AB/x'],
  ])('caseRelativePath %s', (path, dir, out) => {
    expect(caseRelativePath(path, dir)).toBe(out);
  });

  it.each([
    [{ originFilepath: '/src/a.mp4', inCaseFileName: 'a.mp4' }, true, '/cases/A/', '/cases/A/videos/a.mp4'],
    [{ originFilepath: '/src/a.mp4', inCaseFileName: '' }, true, '/cases/A', '/src/a.mp4'],
    [{ originFilepath: '/src/a.mp4', inCaseFileName: 'a.mp4' }, false, '/cases/A', '/src/a.mp4'],
    [{ originFilepath: '/src/a.mp4', inCaseFileName: 'a.mp4' }, true, '', '/src/a.mp4'],
    [{}, false, '', ''],
  ])('effectivePath %#', (f, copy, dir, out) => {
    expect(effectivePath(f, copy, dir)).toBe(out);
  });
});

describe('project view', () => {
  const ctx = { caseId: 'c1', copyVideos: false, caseDir: '/cases/A', now: 99 };

  it('normalises the setting groups over their defaults', () => {
    const s = normalizeSetting({
      layout: { mode: 'advanced', default: { cols: 4 }, simple: { rows: 5 } },
      compress: 'junk',
      other: 1,
    });
    expect(s.other).toBe(1);
    expect(s.layout).toMatchObject({
      mode: 'advanced',
      default: { cols: 4, rows: 2 },
      simple: { cols: 4, rows: 5 },
      advanced: { cols: 4, rows: 2 },
    });
    expect(s.compress).toMatchObject({
      mode: 'simple',
      simple: { format: 'webp', quality: 80, maxWidth: 0, resPct: 100 },
    });
  });

  it('builds the view and stores it back without losing records', () => {
    const p = project('p1', [
      video('v1', 0, [file(1, 0, '/s/a.mp4'), file(2, 1, '/s/b.mp4')]),
      video('v2', 1, [file(3, 0, '/s/c.mp4')]),
    ]);
    p.dedup = { realtime: true, precision: 50, global: false };
    p.createdMs = 7;
    const view = projectViewOf(p, ctx);
    expect(view.currentVideoPath).toBe('/s/a.mp4');
    expect(view.videos[0]).toMatchObject({
      path: '/s/a.mp4',
      files: ['/s/a.mp4', '/s/b.mp4'],
      fileIds: { '/s/a.mp4': 1, '/s/b.mp4': 2 },
    });
    expect(view.dedup).toEqual({ realtime: true, precision: 92, global: true });
    expect(view.annotate).toEqual({ tool: 'text', color: '#e53935', fontSize: 28 });

    view.videos.reverse();
    view.videos[1].filesMeta['/s/b.mp4'] = { codec: 'h264', duration: 12 };
    view.currentVideoPath = '/s/c.mp4';
    const rec = viewToRecord(view, p, ctx, () => 'new');
    expect(rec.videos.map((v) => [v.id, v.sortSeq])).toEqual([
      ['v2', 0],
      ['v1', 1],
    ]);
    expect(rec.videos[1].files.map((f) => [f.id, f.hash, f.codec, f.duration])).toEqual([
      [1, 'h1', undefined, undefined],
      [2, 'h2', 'h264', 12],
    ]);
    expect([rec.currentVideoId, rec.createdMs, rec.updatedMs]).toEqual(['v2', 7, 99]);
  });

  it('turns an unknown view video into a new record', () => {
    const view = projectViewOf(project('p1'), ctx);
    view.videos.push({
      id: '',
      kind: 'video',
      path: '/s/n.mp4',
      name: 'N',
      files: ['/s/n.mp4'],
      filesMeta: {},
      fileIds: {},
      position: 0,
      addedMs: 5,
      done: false,
    });
    const rec = viewToRecord(view, undefined, ctx, () => 'fresh');
    expect(rec.videos[0]).toMatchObject({
      id: 'fresh',
      sortSeq: 0,
      addedMs: 5,
      files: [{ id: 0, seqIndex: 0, fileName: 'n.mp4', originFilepath: '/s/n.mp4', createdMs: 99 }],
    });
    expect(rec.createdMs).toBe(99);
  });

  it('gives a new project, which has no counter yet, the counter 1 that the database requires', () => {
    const rec = viewToRecord(
      { ...projectViewOf(project('p9'), ctx), scaleCounter: null },
      undefined,
      ctx,
      () => 'fresh',
    );
    expect(rec.scaleCounter).toBe(1);
  });
});

describe('case lifecycle', () => {
  it('selects the first project when the remembered one is gone, and rewrites qorvex.current', async () => {
    localStorage.setItem('qorvex.current', JSON.stringify({ caseDir: '/cases/A', projectId: 'gone' }));
    fake.commands.case_open = () => ok(snapshot('c1', [project('p1'), project('p2')]));
    const events = vi.fn();
    window.addEventListener('qorvex:project', events);
    await store.openCase('\\cases\\A'.replace(/\\/g, '/'));
    window.removeEventListener('qorvex:project', events);
    expect(store.currentProject().id).toBe('p1');
    expect(JSON.parse(localStorage.getItem('qorvex.current')!)).toEqual({ caseDir: '/cases/A', projectId: 'p1' });
    expect(fake.namesCalled()).toEqual(['case_close', 'case_open']);
    expect(events).toHaveBeenCalled();
  });

  it('keeps the remembered project of the same case', async () => {
    localStorage.setItem('qorvex.current', JSON.stringify({ caseDir: '/cases/A', projectId: 'p2' }));
    fake.commands.case_open = () => ok(snapshot('c1', [project('p1'), project('p2')]));
    await store.openCase('/cases/A');
    expect(store.projectsSummary().activeId).toBe('p2');
  });

  it('adds the access hint to access-denied failures only', async () => {
    fake.commands.case_open = () => fail({ code: 'DB.OPEN_FAILED', detail: 'Access is denied. (os error 5)' });
    await expect(store.openCase('/c')).rejects.toThrow(/受控文件夹访问/);
    fake.commands.case_open = () => fail({ code: 'DB.OPEN_FAILED', detail: 'bad key' });
    await expect(store.openCase('/c')).rejects.toMatchObject({ code: 'DB.OPEN_FAILED' });
  });

  it('openNewCase is refused in presentation mode before anything is sent', async () => {
    setPresenting(true);
    await expect(store.openNewCase('N', '/c')).rejects.toThrow('DEMO_BLOCKED');
    expect(fake.calls).toEqual([]);
  });

  it('openNewCase names the case and fills the firm and lawyer from the settings', async () => {
    localStorage.setItem('qorvex.settings', JSON.stringify({ lawFirm: 'F', lawyer: '' }));
    fake.commands.case_open = () => ok(snapshot('c1', []));
    await store.openNewCase('Smith', '/cases/S');
    const saves = fake.calls.filter((c) => c.cmd === 'case_save_info');
    expect(saves).toHaveLength(1);
    expect(saves[0].args.info).toMatchObject({ name: 'Smith', lawFirm: 'F' });
    expect(saves[0].args.info).not.toHaveProperty('lawyer');
  });

  it('two profile changes during one save give exactly one further save with the latest profile', async () => {
    fake.commands.case_open = () => ok(snapshot('c1', []));
    await store.openCase('/cases/A');
    let release: () => void = () => {};
    fake.commands.case_save_info = () => new Promise((r) => (release = () => r(ok())));
    store.patchCaseInfo({ name: 'one' });
    await Promise.resolve();
    store.patchCaseInfo({ name: 'two' });
    store.patchCaseInfo({ name: 'three' });
    fake.commands.case_save_info = () => ok();
    release();
    await store.flushWrites();
    const names = fake.calls
      .filter((c) => c.cmd === 'case_save_info')
      .map((c) => (c.args.info as { name: string }).name);
    expect(names).toEqual(['one', 'three']);
  });

  it('shows a new note at once with a temporary id, then takes the stored id', async () => {
    fake.commands.case_open = () => ok(snapshot('c1', []));
    await store.openCase('/cases/A');
    let answer: (v: Envelope) => void = () => {};
    fake.commands.case_save_note = () => new Promise((r) => (answer = r));
    const note = store.saveCaseNote({ id: 0, content: 'hello' });
    expect(note.id).toBeLessThan(0);
    expect(store.caseNotes()[0]).toMatchObject({ id: note.id, content: 'hello', caseId: 'c1' });
    await vi.waitFor(() => expect(fake.calls.some((c) => c.cmd === 'case_save_note')).toBe(true));
    expect((fake.calls.find((c) => c.cmd === 'case_save_note')!.args.note as { id: number }).id).toBe(0);
    answer(ok({ id: 17, content: 'hello' }));
    await vi.waitFor(() => expect(store.caseNotes()[0].id).toBe(17));
  });

  it('profile and note changes need an open case', () => {
    expect(() => store.patchCaseInfo({ name: 'x' })).toThrow('The case database is not ready yet');
    expect(() => store.saveCaseNote({ content: 'x' })).toThrow('The case database is not ready yet');
  });

  it('tracked writes are awaited before the next case opens', async () => {
    fake.commands.case_open = () => ok(snapshot('c1', [project('p1', [video('v1', 0, [file(1, 0, '/s/a.mp4')])])]));
    await store.openCase('/cases/A');
    let done = false;
    fake.commands.video_set_done = () => new Promise((r) => setTimeout(() => ((done = true), r(ok())), 20));
    store.setVideoDone('/s/a.mp4', true);
    expect(store.currentProject().videos[0].done).toBe(true);
    fake.commands.case_close = () => ok(done ? 'after' : 'before');
    await store.openCase('/cases/A');
    expect(done).toBe(true);
  });

  it('relocating a file points it at the new path and renames the shots', async () => {
    fake.commands.case_open = () => ok(snapshot('c1', [project('p1', [video('v1', 0, [file(1, 0, '/s/old.mp4')])])]));
    await store.openCase('/cases/A');
    fake.commands.video_rename_shots = () => ok(4);
    const r = await store.relocateVideoFile('/s/old.mp4', '/t/new.mp4', 'hh', 10, null, null);
    expect(r.renamedShots).toBe(4);
    expect(r.project.videos[0].path).toBe('/t/new.mp4');
    expect(fake.calls.find((c) => c.cmd === 'video_rename_shots')!.args).toEqual({
      video_id: 'v1',
      old_base: 'old',
      new_base: 'new',
    });
    await expect(store.relocateVideoFile('/nope.mp4', '/t/x.mp4', '', 0, null, null)).rejects.toThrow(
      'Could not find the old file /nope.mp4',
    );
  });
});

describe('naming defaults', () => {
  it('gives the built-in texts with no case', async () => {
    setLanguage('zh-CN');
    expect(await caseNamingDefaults()).toMatchObject({ videoNameTemplate: '视频 {count}', bookTitle: '证据册' });
  });

  it('never writes a case whose meta holds all four', async () => {
    fake.commands.case_open = () => ok(snapshot('full', []));
    await store.openCase('/cases/F');
    fake.commands.case_meta_get = (a) => ok(`stored ${a.key}`);
    expect((await caseNamingDefaults()).bookTitle).toBe('stored default_book_title');
    expect(fake.namesCalled()).not.toContain('case_meta_set');
  });

  it('writes the missing ones with the naming language', async () => {
    fake.commands.case_open = () => ok(snapshot('partial', []));
    await store.openCase('/cases/P');
    fake.commands.case_meta_get = (a) => ok(a.key === 'default_book_title' ? 'Mine' : null);
    const d = await caseNamingDefaults();
    expect(d).toMatchObject({ bookTitle: 'Mine', videoNameTemplate: 'Video {count}' });
    const sets = fake.calls.filter((c) => c.cmd === 'case_meta_set').map((c) => c.args.key);
    expect(sets).toEqual([
      'default_video_name',
      'default_cover_title',
      'default_trust_title',
      'default_naming_language',
    ]);
  });
});
