// The dictionaries by id. English is the reference and, with Simplified Chinese (the fallback of
// Traditional Chinese), part of the main script; each of the other twelve is a script of its own,
// fetched the first time its language is needed. A dictionary that is not listed among the files
// below is absent and falls back through the lookup chain (Traditional Chinese to Simplified,
// then English).
import type { DictionaryId } from '../languages';
import en from './en';
import zhCN from './zh-CN';

export type Dictionary = Record<string, string>;

export const DICTIONARIES: { en: Dictionary } & Partial<Record<DictionaryId, Dictionary>> = {
  en,
  'zh-CN': zhCN,
};

// One chunk per dictionary; the aggregator files pull in their area files.
const LOADERS = import.meta.glob<Dictionary>(
  [
    './de.ts',
    './fr.ts',
    './es.ts',
    './it.ts',
    './nl.ts',
    './pt.ts',
    './zh-Hant.ts',
    './ja.ts',
    './ko.ts',
    './ru.ts',
    './id.ts',
    './vi.ts',
  ],
  { import: 'default' },
);

/** The dictionaries fetched on demand whose files are present. */
export function loadableDictionaries(): DictionaryId[] {
  return Object.keys(LOADERS).map((file) => file.slice(2, -3) as DictionaryId);
}

/** Whether the dictionary is ready for lookups (or has no file at all, so falls back). */
export function isDictionaryReady(id: DictionaryId): boolean {
  return DICTIONARIES[id] !== undefined || LOADERS[`./${id}.ts`] === undefined;
}

const pending = new Map<DictionaryId, Promise<void>>();

/**
 * Fetches a dictionary once and adds it to `DICTIONARIES`; resolves at once when it is ready or
 * has no file. A failed fetch rejects and may be retried by a later call.
 */
export function loadDictionary(id: DictionaryId): Promise<void> {
  if (isDictionaryReady(id)) return Promise.resolve();
  let job = pending.get(id);
  if (!job) {
    job = LOADERS[`./${id}.ts`]!()
      .then((dict) => {
        DICTIONARIES[id] = dict;
      })
      .finally(() => pending.delete(id));
    pending.set(id, job);
  }
  return job;
}
