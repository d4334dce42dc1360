// Switching to a language whose dictionary is fetched on demand: the switch waits for the
// dictionary, a failed fetch keeps the language in force and is reported, the latest choice wins,
// and boot fetches the stored language before anything is shown.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SETTINGS_KEY } from '../settings/settings';

const h = vi.hoisted(() => ({
  fetches: new Map<string, { resolve: (d: Record<string, string>) => void; reject: (e: Error) => void }>(),
  report: vi.fn<(code: string, detail?: string) => Promise<void>>(async () => {}),
}));

vi.mock('./dictionaries', async (importOriginal) => {
  const real = await importOriginal<typeof import('./dictionaries')>();
  const DICTIONARIES: Record<string, Record<string, string>> = { ...real.DICTIONARIES };
  const isDictionaryReady = (id: string) => DICTIONARIES[id] !== undefined;
  const loadDictionary = (id: string) =>
    isDictionaryReady(id)
      ? Promise.resolve()
      : new Promise<Record<string, string>>((resolve, reject) => h.fetches.set(id, { resolve, reject })).then((d) => {
          DICTIONARIES[id] = d;
        });
  return { DICTIONARIES, isDictionaryReady, loadDictionary };
});
vi.mock('../api/diagnostics', () => ({ reportDiagnostic: h.report }));

let translate: typeof import('./translate');

beforeEach(async () => {
  vi.resetModules();
  h.fetches.clear();
  h.report.mockClear();
  localStorage.clear();
  translate = await import('./translate');
});

afterEach(() => localStorage.clear());

const settle = () => new Promise((r) => setTimeout(r, 0));

describe('setting a language fetched on demand', () => {
  it('switches and notifies only once the dictionary is there', async () => {
    translate.setLanguage('en-US');
    const heard = vi.fn();
    translate.subscribeLanguage(heard);
    const done = translate.setLanguage('de-DE');
    await settle();
    expect([translate.currentLanguage(), heard.mock.calls.length]).toEqual(['en-US', 0]);
    h.fetches.get('de')!.resolve({ 'dialog.cancel': 'Abbrechen' });
    expect(await done).toBe('de-DE');
    expect([translate.t('dialog.cancel'), translate.t('dialog.confirm'), heard.mock.calls.length]).toEqual([
      'Abbrechen',
      'Confirm',
      1,
    ]);
    expect(document.documentElement.lang).toBe('de-DE');
  });

  it('keeps the language in force and reports when the fetch fails', async () => {
    translate.setLanguage('zh-CN');
    const done = translate.setLanguage('ja-JP');
    await settle();
    h.fetches.get('ja')!.reject(new Error('chunk missing'));
    expect(await done).toBe('zh-CN');
    await settle();
    expect(translate.t('dialog.cancel')).toBe('取消');
    expect(h.report).toHaveBeenCalledWith('I18N_LOAD_FAILED', 'ja-JP: chunk missing');
  });

  it('lets the latest choice win when an earlier fetch ends later', async () => {
    const first = translate.setLanguage('ru-RU');
    const second = translate.setLanguage('ko-KR');
    await settle();
    h.fetches.get('ko')!.resolve({});
    await second;
    h.fetches.get('ru')!.resolve({});
    await first;
    expect(translate.currentLanguage()).toBe('ko-KR');
  });

  it('fetches Traditional Chinese before the switch, reading Simplified Chinese behind it', async () => {
    const done = translate.setLanguage('zh-Hant');
    await settle();
    h.fetches.get('zh-Hant')!.resolve({ 'dialog.cancel': '取消（繁）' });
    await done;
    expect([translate.t('dialog.cancel'), translate.t('dialog.confirm')]).toEqual(['取消（繁）', '确定']);
  });

  it('boot fetches the stored language before it resolves', async () => {
    localStorage.setItem(SETTINGS_KEY, JSON.stringify({ locale: 'vi-VN' }));
    const boot = translate.initLanguage();
    await settle();
    h.fetches.get('vi')!.resolve({ 'app.name': 'Vellicor VI' });
    expect(await boot).toBe('vi-VN');
    expect([document.documentElement.lang, document.title]).toEqual(['vi-VN', 'Vellicor VI']);
  });
});
