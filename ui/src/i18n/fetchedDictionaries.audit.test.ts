// The audit of the twelve dictionaries fetched on demand: each is present, holds the English keys
// but the few it may leave to English, gives plural forms only of its language's categories, uses
// the placeholders of the English texts, and leaves no text in English unless the word is the same
// in that language. The texts left to English show in English, and Traditional Chinese reads
// Simplified Chinese before English.
import { describe, expect, it, vi } from 'vitest';
import { categoryOf, isForm, placeholderMismatches, plainKeys } from './audit/dictionaryShape';
import { mayStayEnglish } from './audit/sameAsEnglish';
import { DICTIONARIES, loadableDictionaries, loadDictionary } from './dictionaries';
import type { DictionaryId, InterfaceLanguage } from './languages';
import { translateIn } from './translate';

const en = DICTIONARIES.en;

// Fetching a dictionary the first time compiles it, which takes seconds on a busy machine.
vi.setConfig({ testTimeout: 60_000 });

/** Keys a fetched dictionary may lack: they show the English text. */
const MAY_LACK = ['setup.fallback', 'cases.import.fixedpaths', 'cases.import.fixedpaths.one', 'doc.refresh.count'];

/** Each dictionary fetched on demand, with the language whose plural rules it follows. */
const FETCHED: Array<[DictionaryId, InterfaceLanguage]> = [
  ['de', 'de-DE'],
  ['fr', 'fr-FR'],
  ['es', 'es-419'],
  ['it', 'it-IT'],
  ['nl', 'nl-NL'],
  ['pt', 'pt-BR'],
  ['zh-Hant', 'zh-Hant'],
  ['ja', 'ja-JP'],
  ['ko', 'ko-KR'],
  ['ru', 'ru-RU'],
  ['id', 'id-ID'],
  ['vi', 'vi-VN'],
];

async function fetched(id: DictionaryId) {
  await loadDictionary(id);
  const dict = DICTIONARIES[id];
  expect(dict, `the ${id} dictionary`).toBeDefined();
  return dict!;
}

it('every one of the twelve has its file', () => {
  expect(loadableDictionaries().sort()).toEqual(FETCHED.map(([id]) => id).sort());
});

describe.each(FETCHED)('dictionary %s', (id, lang) => {
  it('holds the English keys but those it may leave to English', async () => {
    const d = await fetched(id);
    const keys = plainKeys(d);
    expect({
      missing: plainKeys(en).filter((k) => d[k] === undefined && !MAY_LACK.includes(k)),
      extra: keys.filter((k) => en[k] === undefined || MAY_LACK.includes(k)),
    }).toEqual({ missing: [], extra: [] });
  });

  it("gives plural forms only of its language's categories", async () => {
    const d = await fetched(id);
    const categories = new Intl.PluralRules(lang).resolvedOptions().pluralCategories as string[];
    expect(Object.keys(d).filter((k) => isForm(d, k) && !categories.includes(categoryOf(k)))).toEqual([]);
  });

  it('uses the placeholders of the English texts', async () => {
    expect(placeholderMismatches(await fetched(id), en)).toEqual([]);
  });

  it('leaves no text in English but words that are the same in the language', async () => {
    const d = await fetched(id);
    expect(Object.keys(d).filter((k) => d[k] === en[k] && !mayStayEnglish(id, d[k]))).toEqual([]);
  });
});

describe('texts left to English', () => {
  it('German shows the English text of a key it leaves out', async () => {
    await fetched('de');
    expect(translateIn('de-DE', 'setup.fallback', { path: '/srv/cases' })).toBe(
      translateIn('en-US', 'setup.fallback', { path: '/srv/cases' }),
    );
    expect(translateIn('de-DE', 'dialog.cancel')).not.toBe(en['dialog.cancel']);
  });

  it('Traditional Chinese shows the Simplified Chinese text of a key it leaves out', async () => {
    await fetched('zh-Hant');
    expect(translateIn('zh-Hant', 'setup.fallback', { path: 'X' })).toBe(
      translateIn('zh-CN', 'setup.fallback', { path: 'X' }),
    );
  });
});
