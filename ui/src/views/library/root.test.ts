import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../i18n/translate';
import { setBridge } from '../../platform/bridge';
import { fail, installFakeBridge, ok, type FakeBridge } from '../../testing/fakeBridge';
import { checkLibraryRoot, libraryFallbackWarning, libraryRoot, resetLibraryMemory } from './root';

let fake: FakeBridge;
let existing: Set<string>;
let refuse: Map<string, string>;

beforeEach(() => {
  localStorage.clear();
  setLanguage('en-US');
  resetLibraryMemory();
  existing = new Set();
  refuse = new Map();
  fake = installFakeBridge();
  fake.shellOps['path.documentDir'] = () => ok('/home/u/Documents');
  fake.shellOps['path.homeDir'] = () => ok('/home/u');
  fake.commands.file_exists = ({ path }) => ok(existing.has(path as string));
  fake.commands.create_dir = ({ path }) => {
    const why = refuse.get(path as string);
    if (why) return fail({ code: 'DIR.CREATE_FAILED', detail: why, params: { path } });
    existing.add(path as string);
    return ok();
  };
});
afterEach(() => setBridge(null));

const created = () => fake.calls.filter((c) => c.cmd === 'create_dir').map((c) => c.args.path);

describe('libraryRoot', () => {
  it.each([
    ['a custom folder, trimmed, with forward slashes', { caseRoot: '  C:\\Cases\\Lib ' }, 'en-US', 'C:/Cases/Lib'],
    ['the English default, created', {}, 'en-US', '/home/u/Documents/Evidence-Library'],
    ['the Chinese default for a Chinese interface', {}, 'zh-CN', '/home/u/Documents/Vellicor-案件仓库'],
  ])('%s', async (_what, settings, lang, root) => {
    localStorage.setItem('qorvex.settings', JSON.stringify(settings));
    setLanguage(lang);
    expect(await libraryRoot()).toBe(root);
  });

  it('keeps an existing Chinese library even in English, without creating anything', async () => {
    existing.add('/home/u/Documents/Vellicor-案件仓库');
    expect(await libraryRoot()).toBe('/home/u/Documents/Vellicor-案件仓库');
    expect(created()).toEqual([]);
  });

  it('creates the default folder once per page life', async () => {
    await libraryRoot();
    existing.clear();
    await libraryRoot();
    expect(created()).toEqual(['/home/u/Documents/Evidence-Library']);
  });

  it('moves to the home folder for the rest of the page life after a permission failure', async () => {
    refuse.set('/home/u/Documents/Evidence-Library', 'Permission denied (os error 13)');
    expect(await libraryRoot()).toBe('/home/u/Evidence-Library');
    expect(libraryFallbackWarning()).toContain('/home/u/Evidence-Library');
    expect(await libraryRoot()).toBe('/home/u/Evidence-Library');
    expect(fake.namesCalled()).toContain('diag_report');
  });

  it('keeps the default path after a failure that is not about permissions', async () => {
    refuse.set('/home/u/Documents/Evidence-Library', 'No space left on device (os error 28)');
    expect(await libraryRoot()).toBe('/home/u/Documents/Evidence-Library');
    expect(libraryFallbackWarning()).toBeNull();
  });
});

describe('checkLibraryRoot', () => {
  it.each([
    ['an existing default folder', {}, [], null],
    [
      'a custom folder that is gone',
      { caseRoot: '/mnt/gone' },
      [],
      "The case library folder doesn't exist: /mnt/gone. Please pick another one in Settings → Case library folder.",
    ],
  ])('%s', async (_what, settings, _x, warning) => {
    localStorage.setItem('qorvex.settings', JSON.stringify(settings));
    expect(await checkLibraryRoot()).toBe(warning);
  });

  it('names the folder and the failure when the default cannot be created at all', async () => {
    refuse.set('/home/u/Documents/Evidence-Library', 'Read-only file system (os error 30)');
    expect(await checkLibraryRoot()).toBe(
      'Could not create the case library folder /home/u/Documents/Evidence-Library (Read-only file system (os error 30)). Please pick another one in Settings.',
    );
  });
});
