// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { defaultSettings, type Settings } from '../settings/settings';
import {
  allTerms,
  dateFormatOf,
  numberStyleOf,
  paperOf,
  profileForDocLocale,
  profileFromSettings,
  sizeUnitOf,
  term,
  typographyOf,
} from './docProfile';
import { findProfile, PROFILES, TERM_KEYS } from './profiles';

const s = (patch: Partial<Settings> = {}): Settings => ({ ...defaultSettings(), ...patch });
const profile = (id: string) => findProfile(id)!;

describe('profile table', () => {
  it('holds 23 profiles with every term, metric sizes and SHA-256', () => {
    expect(PROFILES).toHaveLength(23);
    expect(PROFILES[0].id).toBe('us');
    expect(PROFILES[22].id).toBe('custom');
    for (const p of PROFILES) {
      expect(Object.keys(p.terms).sort()).toEqual([...TERM_KEYS].sort());
      expect(p.sizeUnit).toBe('metric');
      expect(p.terms.hashLabel).toBe('SHA-256');
    }
  });
});

describe('profileFromSettings', () => {
  it.each([
    ['stored profile', { docProfile: 'fr-FR' }, 'en-US', 'fr-FR'],
    ['unknown stored id ignored', { docProfile: 'xx' }, 'en-GB', 'gb'],
    ['document language zh-CN', { docLocale: 'zh-CN', docLocaleTouched: true }, 'en-US', 'cn-mainland'],
    ['document language en-US', { docLocale: 'en-US', docLocaleTouched: true }, 'zh-CN', 'us'],
    ['German interface', {}, 'de-DE', 'us'],
    ['Simplified Chinese interface', {}, 'zh-CN', 'cn-mainland'],
    ['Traditional Chinese interface', {}, 'zh-Hant', 'tw'],
    ['zh-TW tag', {}, 'zh-TW', 'tw'],
    ['zh-HK tag', {}, 'zh-HK', 'hk-zh'],
    ['English (India)', {}, 'en-IN', 'in'],
  ] as const)('%s', (_n, patch, ui, id) => {
    expect(profileFromSettings(s(patch as Partial<Settings>), ui).id).toBe(id);
  });

  it('document-language switch', () => {
    expect(profileForDocLocale('zh-CN').id).toBe('cn-mainland');
    expect(profileForDocLocale('fr-FR').id).toBe('us');
  });
});

describe('term overrides', () => {
  it.each([
    ['per-profile override trimmed', 'us', { termOverridesByProfile: { us: { tocTitle: '  Index ' } } }, 'Index'],
    [
      'blank override falls back to the profile',
      'us',
      { termOverridesByProfile: { us: { tocTitle: '   ' } } },
      'Contents',
    ],
    [
      'blank per-profile override does not fall through to the older form',
      'us',
      { termOverridesByProfile: { us: { tocTitle: ' ' } }, termOverrides: { tocTitle: 'Old' } },
      'Contents',
    ],
    ['older form without profile applies', 'us', { termOverrides: { tocTitle: 'TOC' } }, 'TOC'],
    [
      'older form written for gb does not apply to us',
      'us',
      { termOverrides: { tocTitle: 'TOC' }, termOverridesProfile: 'gb' },
      'Contents',
    ],
    [
      'older form written for gb applies to gb',
      'gb',
      { termOverrides: { tocTitle: 'TOC' }, termOverridesProfile: 'gb' },
      'TOC',
    ],
    [
      'per-profile wins over the older form',
      'gb',
      { termOverrides: { tocTitle: 'Old' }, termOverridesByProfile: { gb: { tocTitle: 'New' } } },
      'New',
    ],
    ['override of another profile ignored', 'us', { termOverridesByProfile: { gb: { tocTitle: 'X' } } }, 'Contents'],
  ] as const)('%s', (_n, id, patch, text) => {
    expect(term(profile(id), s(patch as Partial<Settings>), 'tocTitle')).toBe(text);
  });

  it('allTerms follows the profile differences', () => {
    const t = allTerms(profile('in'), s());
    expect([t.exhibitPrefix, t.partyPlaintiff, t.courtLabel, t.bookTitle]).toEqual([
      'Annexure',
      'Petitioner',
      "Hon'ble Court",
      'Vellicor',
    ]);
  });
});

describe('aspects', () => {
  it.each([
    ['profile paper', 'us', {}, 'Letter', 'MM/DD/YYYY'],
    ['custom paper only for custom', 'gb', { customPaper: 'A3', customDateFormat: 'YYYY.MM.DD' }, 'A4', 'DD/MM/YYYY'],
    [
      'custom paper and date for custom',
      'custom',
      { customPaper: 'A3', customDateFormat: 'YYYY.MM.DD' },
      'A3',
      'YYYY.MM.DD',
    ],
    [
      'date override wins',
      'custom',
      { dateFormatOverride: 'DD.MM.YYYY', customDateFormat: 'YYYY.MM.DD' },
      'A4',
      'DD.MM.YYYY',
    ],
    ['blank date override ignored', 'de-DE', { dateFormatOverride: '   ' }, 'A4', 'DD.MM.YYYY'],
  ] as const)('%s', (_n, id, patch, paper, date) => {
    const st = s(patch as Partial<Settings>);
    expect([paperOf(profile(id), st), dateFormatOf(profile(id), st)]).toEqual([paper, date]);
  });

  it('number style and size unit overrides', () => {
    expect(numberStyleOf(profile('in'), s())).toBe('indian');
    expect(numberStyleOf(profile('in'), s({ numberStyleOverride: 'space' }))).toBe('space');
    expect(sizeUnitOf(profile('us'), s())).toBe('metric');
    expect(sizeUnitOf(profile('us'), s({ sizeUnitOverride: 'binary' }))).toBe('binary');
  });

  it.each([
    ['zh-CN', {}, { fontFamily: 'serif', fontSizePt: 10.5, lineHeight: 1.6 }],
    ['ko-KR', {}, { fontFamily: 'serif', fontSizePt: 10.5, lineHeight: 1.6 }],
    ['en-US', {}, { fontFamily: 'serif', fontSizePt: 11, lineHeight: 1.5 }],
    [
      'xx',
      { fontFamilyOverride: 'sans', fontSizeOverride: 12 },
      { fontFamily: 'sans', fontSizePt: 12, lineHeight: 1.5 },
    ],
  ] as const)('typography %s', (loc, patch, expected) => {
    expect(typographyOf(loc, s(patch as Partial<Settings>))).toEqual(expected);
  });
});
