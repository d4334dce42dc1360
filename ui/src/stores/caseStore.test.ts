import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../i18n/translate';
import { setBridge, type Envelope } from '../platform/bridge';
import { setPresenting } from '../shell/presentation';
import { fail, installFakeBridge, ok, type FakeBridge } from '../testing/fakeBridge';
import { caseNamingDefaults } from './caseNaming';
import * as store from './caseStore';
import { file, video, project, snapshot } from './caseRecordFixtures';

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
