import { beforeEach, describe, expect, it, vi } from 'vitest';
import {
  defaultSettings,
  normalizeSettings,
  publishSettings,
  readSettings,
  saveSettings,
  SETTINGS_KEY,
  settingsStore,
  updateSettings,
} from './settings';

describe('normalizeSettings', () => {
  it.each([
    ['locale de-DE kept', { locale: 'de-DE' }, { locale: 'de-DE' }],
    ['unknown locale is system', { locale: 'sv-SE' }, { locale: 'system' }],
    ['docLocale without touched flag is ui', { docLocale: 'en-US' }, { docLocale: 'ui', docLocaleTouched: false }],
    ['docLocale with touched flag kept', { docLocale: 'en-US', docLocaleTouched: true }, { docLocale: 'en-US' }],
    ['touched must be JSON true', { docLocale: 'zh-CN', docLocaleTouched: 'true' }, { docLocale: 'ui' }],
    ['other docLocale is ui', { docLocale: 'fr-FR', docLocaleTouched: true }, { docLocale: 'ui' }],
    ['ultra preset is auto', { transcodePreset: 'ultra' }, { transcodePreset: 'auto' }],
    ['high preset kept', { transcodePreset: 'high' }, { transcodePreset: 'high' }],
    ['non-text lawyer is empty', { lawyer: 42, lawFirm: 'A & B' }, { lawyer: '', lawFirm: 'A & B' }],
    ['non-number zoom dropped', { uiZoom: '1.1' }, { uiZoom: undefined }],
    ['number zoom kept', { uiZoom: 2 }, { uiZoom: 2 }],
    ['termOverrides must be an object', { termOverrides: ['x'] }, { termOverrides: undefined }],
  ])('%s', (_name, raw, expected) => {
    const s = normalizeSettings(raw) as unknown as Record<string, unknown>;
    for (const [k, v] of Object.entries(expected)) expect(s[k]).toEqual(v);
  });

  it('gives the complete defaults for a non-object', () => {
    for (const raw of [null, 'x', 3, []]) expect(normalizeSettings(raw)).toEqual(defaultSettings());
  });

  it('ignores unknown keys and leaves absent optionals absent', () => {
    const s = normalizeSettings({ foo: 1, lawFirm: 'F' });
    expect(s).not.toHaveProperty('foo');
    expect('docProfile' in s).toBe(false);
  });
});

describe('settings storage', () => {
  beforeEach(() => localStorage.clear());

  it('damaged JSON yields the defaults and the next save replaces it', () => {
    localStorage.setItem(SETTINGS_KEY, '{not json');
    expect(readSettings()).toEqual(defaultSettings());
    updateSettings({ lawyer: 'Li' });
    expect(JSON.parse(localStorage.getItem(SETTINGS_KEY)!)).toMatchObject({ lawyer: 'Li', locale: 'system' });
  });

  it('reads storage again on every call', () => {
    saveSettings({ ...defaultSettings(), caseRoot: '/a' });
    expect(readSettings().caseRoot).toBe('/a');
    localStorage.setItem(SETTINGS_KEY, JSON.stringify({ caseRoot: '/b' }));
    expect(readSettings().caseRoot).toBe('/b');
  });

  it('the store follows every save and every announced change of storage, and stays quiet otherwise', () => {
    const heard = vi.fn();
    const announced = vi.fn();
    const off = settingsStore.subscribe(heard);
    window.addEventListener('qorvex:settings', announced);
    updateSettings({ uiZoom: 0.9 });
    expect([settingsStore.get().uiZoom, heard.mock.calls.length, announced.mock.calls.length]).toEqual([0.9, 1, 0]);
    publishSettings({ ...readSettings(), locale: 'de-DE' });
    expect([settingsStore.get().locale, heard.mock.calls.length, announced.mock.calls.length]).toEqual(['de-DE', 2, 1]);
    localStorage.setItem(SETTINGS_KEY, JSON.stringify({ uiZoom: 1.1 }));
    expect(settingsStore.get().uiZoom).toBe(0.9);
    window.dispatchEvent(new Event('qorvex:settings'));
    window.dispatchEvent(new Event('qorvex:settings'));
    expect([settingsStore.get().uiZoom, settingsStore.get().locale, heard.mock.calls.length]).toEqual([
      1.1,
      'system',
      3,
    ]);
    off();
    window.removeEventListener('qorvex:settings', announced);
  });
});
