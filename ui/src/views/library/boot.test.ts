import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../i18n/translate';
import { setBridge } from '../../platform/bridge';
import { closeCase, openCaseDir } from '../../stores/caseStore';
import { fail, installFakeBridge, ok, type FakeBridge } from '../../testing/fakeBridge';
import { bootCaseLibrary, migrateLegacyKeys } from './boot';
import { resetLibraryMemory } from './root';

let fake: FakeBridge;
const current = () => JSON.parse(localStorage.getItem('qorvex.current') ?? '{}');

beforeEach(() => {
  localStorage.clear();
  setLanguage('en-US');
  resetLibraryMemory();
  fake = installFakeBridge();
  fake.shellOps['path.documentDir'] = () => ok('/home/u/Documents');
  fake.commands.file_exists = () => ok(true);
});
afterEach(async () => {
  await closeCase();
  setBridge(null);
});

describe('migrateLegacyKeys', () => {
  const cases = JSON.stringify({
    activeCaseId: 'b',
    cases: [
      { id: 'a', dir: '/lib/A' },
      { id: 'b', dir: '/lib/B' },
    ],
  });
  it.each([
    ['the active case of the old list', { 'qorvex.cases': cases }, '/lib/B'],
    ['the old active folder', { 'qorvex.activeCaseDir': '/lib/C' }, '/lib/C'],
    [
      'a remembered case wins over both',
      {
        'qorvex.cases': cases,
        'qorvex.activeCaseDir': '/lib/C',
        'qorvex.current': JSON.stringify({ caseDir: '/lib/Z' }),
      },
      '/lib/Z',
    ],
    ['an unreadable list is ignored', { 'qorvex.cases': '{broken', 'qorvex.activeCaseDir': '/lib/C' }, '/lib/C'],
    [
      'an active id that names no listed case is ignored',
      { 'qorvex.cases': JSON.stringify({ activeCaseId: 'x', cases: [{ id: 'a', dir: '/lib/A' }] }) },
      undefined,
    ],
  ])('%s', (_what, stored, dir) => {
    for (const [k, v] of Object.entries(stored)) localStorage.setItem(k, v);
    migrateLegacyKeys();
    expect(current().caseDir).toBe(dir);
    expect([localStorage.getItem('qorvex.cases'), localStorage.getItem('qorvex.activeCaseDir')]).toEqual([null, null]);
  });
});

describe('bootCaseLibrary', () => {
  const remember = (dir: string) =>
    localStorage.setItem('qorvex.current', JSON.stringify({ caseDir: dir, projectId: '' }));

  it('reopens the remembered case when the library lists it', async () => {
    remember('/home/u/Documents/Evidence-Library/A');
    fake.commands.case_scan = () => ok([{ dir: '/home/u/Documents/Evidence-Library/A', name: 'A', createdMs: 1 }]);
    fake.commands.case_open = () =>
      ok({
        case: { id: 'c', name: 'A', copyVideosToCase: false },
        projects: [],
        watermarks: [],
        projectWatermarks: [],
        watermarkTemplates: [],
      });
    expect(await bootCaseLibrary()).toEqual({ ready: true, warning: undefined });
    expect(openCaseDir()).toBe('/home/u/Documents/Evidence-Library/A');
  });

  it('does not reopen, nor warn about, a remembered case the library no longer lists', async () => {
    remember('/elsewhere/B');
    fake.commands.case_scan = () => ok([]);
    expect(await bootCaseLibrary()).toEqual({ ready: true, warning: undefined });
    expect(fake.namesCalled()).not.toContain('case_open');
  });

  it('skips a listed case that cannot be opened, naming it in the warning', async () => {
    remember('/home/u/Documents/Evidence-Library/C');
    fake.commands.case_scan = () => ok([{ dir: '/home/u/Documents/Evidence-Library/C', name: 'C', createdMs: 1 }]);
    fake.commands.case_open = () => fail({ code: 'DB.OPEN_FAILED', detail: 'file is not a database' });
    const { warning } = await bootCaseLibrary();
    expect(warning).toBe(
      'Case “C” could not be opened and was skipped: Could not open case database: file is not a database',
    );
    expect(openCaseDir()).toBe('');
  });
});
