import { describe, expect, it } from 'vitest';
import { defaultSettings } from '../../settings/settings';
import { editTerm, machinePreset, resetTerms, shownPreset, storedPreset, withOverride } from './settingsMapping';

describe('transcode preset', () => {
  it.each([
    ['high', 'medium', 'high'],
    ['medium', 'medium', 'auto'],
    ['low', 'medium', 'low'],
    ['high', 'high', 'auto'],
    ['medium', 'high', 'medium'],
  ] as const)('choosing %s on a %s machine stores %s', (choice, machine, stored) => {
    expect(storedPreset(choice, machine)).toBe(stored);
  });

  it.each([
    ['auto', 'medium', 'medium'],
    ['auto', 'high', 'high'],
    ['low', 'high', 'low'],
  ] as const)('stored %s on a %s machine shows %s', (stored, machine, shown) => {
    expect(shownPreset(stored, machine)).toBe(shown);
  });

  it.each([
    ['high', 'high'],
    ['', 'medium'],
    [null, 'medium'],
    ['ultra', 'medium'],
  ])('machine answer %j -> %s', (answer, preset) => {
    expect(machinePreset(answer)).toBe(preset);
  });
});

describe('withOverride', () => {
  const base = { ...defaultSettings(), fontSizeOverride: 12, numberStyleOverride: 'indian' as const };
  it.each([
    ['follow removes the field', 'fontSizeOverride', 'follow', undefined],
    ['a size is stored as a number', 'fontSizeOverride', '10.5', 10.5],
    ['a style is stored as chosen', 'numberStyleOverride', 'space', 'space'],
  ] as const)('%s', (_what, field, choice, value) => {
    const next = withOverride(base, field, choice, field === 'fontSizeOverride' ? Number : undefined);
    expect(next[field]).toBe(value);
    expect(field in next).toBe(value !== undefined);
  });
});

describe('legal-term overrides', () => {
  it.each([
    ['a new text is stored', {}, 'Annex', { us: { exhibitPrefix: 'Annex' } }],
    [
      "the profile's own text removes the override and the empty profile",
      { us: { exhibitPrefix: 'Annex' } },
      'Exhibit',
      {},
    ],
    [
      'a blank field removes it',
      { us: { exhibitPrefix: 'Annex', tocTitle: 'Index' } },
      '   ',
      { us: { tocTitle: 'Index' } },
    ],
    [
      'other profiles stay',
      { gb: { counselLabel: 'Barrister' } },
      'Annex',
      { gb: { counselLabel: 'Barrister' }, us: { exhibitPrefix: 'Annex' } },
    ],
  ])('%s', (_what, before, text, after) => {
    expect(editTerm(before, 'us', 'exhibitPrefix', text, 'Exhibit')).toEqual(after);
  });

  it("reset all removes the profile's entry only", () => {
    expect(resetTerms({ us: { tocTitle: 'Index' }, gb: { tocTitle: 'Contents page' } }, 'us')).toEqual({
      gb: { tocTitle: 'Contents page' },
    });
  });
});
