// The translation runtime: the current interface language, key lookup with its fallback chain
// (the language's dictionary; for Traditional Chinese the Simplified one; English; the key itself),
// plural forms, placeholder filling with language-aware numbers, and change notification for the
// views.
//
// Dictionaries other than English and Simplified Chinese are fetched when their language is first
// needed: setting a language fetches its chain before it switches, boot fetches the stored
// language's before the first render, and a view that shows texts in some other language (the
// first-run preview) asks for that language's chain itself. A failed fetch keeps the language
// in force and is reported to the diagnostics log.
//
// Plural forms: when the parameters hold a number `count` (or, failing that, `n`), the key's form
// for that number's plural category in the language (`Intl.PluralRules`: zero, one, two, few, many,
// other) is the key with the category appended, as "dedup.groups.one". A dictionary gives only the
// forms its language needs; its plain key serves every other number. Forms are taken from the same
// dictionary as the plain text, so a language never borrows another language's form.
//
// A text that holds several counts (or a count under another name) may give a counted placeholder
// a phrase of its own: the key with the placeholder's name appended, as "toolbox.reorder.done.kept"
// for `{kept}` of "toolbox.reorder.done". The phrase takes the plural form of that placeholder's
// number, its `{kept}` is filled with the number, and the phrase fills the placeholder. Phrases come
// from the dictionary that gave the text; a language whose text needs none (its words do not change
// with the number, or it writes "pages: {pages}") leaves them out and shows the number itself.
import { readSettings } from '../settings/settings';
import { DICTIONARIES, isDictionaryReady, loadDictionary, type Dictionary } from './dictionaries';
import { dictionaryOf, resolveLanguage, type DictionaryId, type InterfaceLanguage } from './languages';

export type Params = Record<string, unknown>;

let current: InterfaceLanguage | null = null;
const listeners = new Set<() => void>();
const numberFormats = new Map<InterfaceLanguage, Intl.NumberFormat>();
const pluralRules = new Map<InterfaceLanguage, Intl.PluralRules>();

function systemTag(): string {
  return typeof navigator !== 'undefined' && navigator.language ? navigator.language : 'en-US';
}

export function currentLanguage(): InterfaceLanguage {
  if (current === null) current = resolveLanguage(readSettings().locale, systemTag());
  return current;
}

function applyDocumentAttributes(lang: InterfaceLanguage): void {
  if (typeof document === 'undefined') return;
  document.documentElement.lang = lang;
  document.documentElement.dir = 'ltr';
  document.title = translateIn(lang, 'app.name');
}

function chainIds(lang: InterfaceLanguage): DictionaryId[] {
  const id = dictionaryOf(lang);
  return id === 'zh-Hant' ? ['zh-Hant', 'zh-CN', 'en'] : [id, 'en'];
}

function chain(lang: InterfaceLanguage): Dictionary[] {
  return chainIds(lang)
    .map((d) => DICTIONARIES[d])
    .filter((d): d is Dictionary => !!d);
}

/** Whether every dictionary the language reads is ready, so its texts show without fetching. */
export function isLanguageReady(lang: InterfaceLanguage): boolean {
  return chainIds(lang).every(isDictionaryReady);
}

function reportLoadFailure(lang: InterfaceLanguage, error: unknown): void {
  const detail = `${lang}: ${error instanceof Error ? error.message : String(error)}`;
  void import('../api/diagnostics').then(
    (m) => m.reportDiagnostic('I18N_LOAD_FAILED', detail),
    () => undefined,
  );
}

/**
 * Fetches the dictionaries a language reads; resolves true when they are ready, false (after
 * reporting the failure) when one could not be fetched, in which case lookups fall back.
 */
export function loadLanguage(lang: InterfaceLanguage): Promise<boolean> {
  if (isLanguageReady(lang)) return Promise.resolve(true);
  return Promise.all(chainIds(lang).map(loadDictionary)).then(
    () => true,
    (e: unknown) => {
      reportLoadFailure(lang, e);
      return false;
    },
  );
}

/** Fetches the stored language's dictionaries and applies it to the document; called once at boot. */
export async function initLanguage(): Promise<InterfaceLanguage> {
  const lang = currentLanguage();
  if (!(await loadLanguage(lang))) current = 'en-US';
  applyDocumentAttributes(current!);
  return current!;
}

function apply(lang: InterfaceLanguage): void {
  current = lang;
  applyDocumentAttributes(lang);
  for (const fn of [...listeners]) fn();
}

let latestRequest = 0;

/**
 * Makes a language (or "system") current for every view once its dictionaries are ready: at once
 * when they are, else after fetching them. When the fetch fails the language in force stays; when
 * another language is set meanwhile, the later choice wins. Resolves to the language in force.
 * Storing the choice is the caller's job.
 */
export function setLanguage(choice: string): Promise<InterfaceLanguage> {
  const lang = resolveLanguage(choice, systemTag());
  const request = ++latestRequest;
  if (isLanguageReady(lang)) {
    apply(lang);
    return Promise.resolve(lang);
  }
  return loadLanguage(lang).then((ok) => {
    if (ok && request === latestRequest) apply(lang);
    return currentLanguage();
  });
}

export function subscribeLanguage(fn: () => void): () => void {
  listeners.add(fn);
  return () => {
    listeners.delete(fn);
  };
}

/** The plural category of a number in the language, or null for anything but a finite number. */
function categoryOfNumber(lang: InterfaceLanguage, value: unknown): string | null {
  if (typeof value !== 'number' || !Number.isFinite(value)) return null;
  let rules = pluralRules.get(lang);
  if (!rules) pluralRules.set(lang, (rules = new Intl.PluralRules(lang)));
  return rules.select(value);
}

/** The plural category of the parameters' `count` (else `n`) in the language, or null without a number. */
export function pluralCategory(lang: InterfaceLanguage, params: Params | undefined): string | null {
  return categoryOfNumber(lang, typeof params?.count === 'number' ? params.count : params?.n);
}

/** The dictionary of the language's chain that gives a key's text (or its form), and that text. */
function lookupEntry(
  lang: InterfaceLanguage,
  key: string,
  category: string | null,
): { dict: Dictionary; text: string } | undefined {
  for (const dict of chain(lang)) {
    const text = formOf(dict, key, category);
    if (text !== undefined) return { dict, text };
  }
  return undefined;
}

/** A dictionary's form of a key for a plural category when it has one, else its plain text. */
function formOf(dict: Dictionary, key: string, category: string | null): string | undefined {
  return (category === null ? undefined : dict[`${key}.${category}`]) ?? dict[key];
}

/**
 * The raw text of a key in a language (after fallbacks), or undefined when no dictionary has it;
 * with a plural category, the first dictionary of the chain that has the key or that form gives
 * its form when it has one, else its plain text.
 */
export function lookup(lang: InterfaceLanguage, key: string, category: string | null = null): string | undefined {
  return lookupEntry(lang, key, category)?.text;
}

export function hasKey(key: string): boolean {
  return DICTIONARIES.en[key] !== undefined;
}

export function formatNumberFor(lang: InterfaceLanguage, value: number): string {
  let f = numberFormats.get(lang);
  if (!f) numberFormats.set(lang, (f = new Intl.NumberFormat(lang)));
  return f.format(value);
}

/**
 * Replaces every `{name}` whose parameter is given (not null); others stay as they are. A value
 * whose placeholder has a counted phrase in `phrases` (the dictionary that gave the text, under the
 * key of the text) is shown through that phrase: in the number's plural form, or for a text such
 * as "—" in the plain form.
 */
export function fillPlaceholders(
  text: string,
  params: Params | undefined,
  lang: InterfaceLanguage,
  phrases?: { dict: Dictionary; key: string },
): string {
  if (!params) return text;
  return text.replace(/\{(\w+)\}/g, (whole, name: string) => {
    const v = params[name];
    if (v === undefined || v === null) return whole;
    const shown = typeof v === 'number' ? formatNumberFor(lang, v) : String(v);
    const phrase = phrases && formOf(phrases.dict, `${phrases.key}.${name}`, categoryOfNumber(lang, v));
    return phrase === undefined ? shown : phrase.split(`{${name}}`).join(shown);
  });
}

/** Removes placeholders left unfilled together with the white space before them. */
export function stripUnfilled(text: string): string {
  return text.replace(/\s*\{\w+\}/g, '');
}

export function translateIn(lang: InterfaceLanguage, key: string, params?: Params): string {
  const entry = lookupEntry(lang, key, pluralCategory(lang, params));
  return entry === undefined ? key : fillPlaceholders(entry.text, params, lang, { dict: entry.dict, key });
}

export function t(key: string, params?: Params): string {
  return translateIn(currentLanguage(), key, params);
}
