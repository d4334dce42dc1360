// Shapes of dictionary entries shared by the dictionary audits: plural forms and placeholders.
import type { Dictionary } from '../dictionaries';

const PLURAL = /\.(zero|one|two|few|many|other)$/;
const COUNTED = ['count', 'n'];

/** Whether a key is the plural form of another key of the same dictionary. */
export const isForm = (dict: Dictionary, key: string) => PLURAL.test(key) && dict[baseOf(key)] !== undefined;
export const baseOf = (key: string) => key.replace(PLURAL, '');
export const categoryOf = (key: string) => key.match(PLURAL)?.[1] ?? '';
/** Whether a key is the counted phrase of a placeholder of another key of the same dictionary. */
export const isPhrase = (dict: Dictionary, key: string) => {
  const cut = key.lastIndexOf('.');
  return cut > 0 && (dict[key.slice(0, cut)]?.includes(`{${key.slice(cut + 1)}}`) ?? false);
};
/** The keys of a dictionary that are neither plural forms nor counted phrases. */
export const plainKeys = (dict: Dictionary) => Object.keys(dict).filter((k) => !isForm(dict, k) && !isPhrase(dict, k));
export const placeholders = (text: string) => [...new Set([...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1]))].sort();

/** The placeholder a counted phrase fills, as "kept" for "toolbox.reorder.done.kept". */
export const phrasePlaceholder = (key: string) => key.slice(key.lastIndexOf('.') + 1);

/**
 * The keys of a dictionary whose placeholders differ from the English text's. A plural form is
 * held against its base key, and may write its number out instead of using `{count}` or `{n}`; a
 * counted phrase holds only its own placeholder, and its forms may write that number out.
 */
export function placeholderMismatches(dict: Dictionary, en: Dictionary): string[] {
  return Object.entries(dict).flatMap(([k, text]) => {
    const form = isForm(dict, k);
    const key = form ? baseOf(k) : k;
    const phrase = isPhrase(dict, key) ? phrasePlaceholder(key) : null;
    const expected = phrase === null ? placeholders(en[key] ?? '') : [phrase];
    const counted = phrase === null ? COUNTED : [phrase];
    const shown = (names: string[]) => (form ? names.filter((p) => !counted.includes(p)) : names).join();
    return shown(placeholders(text)) === shown(expected) ? [] : [k];
  });
}
