// Shapes of dictionary entries shared by the dictionary audits: plural forms and placeholders.
import type { Dictionary } from '../dictionaries';

const PLURAL = /\.(zero|one|two|few|many|other)$/;
const COUNTED = ['count', 'n'];

/** Whether a key is the plural form of another key of the same dictionary. */
export const isForm = (dict: Dictionary, key: string) => PLURAL.test(key) && dict[baseOf(key)] !== undefined;
export const baseOf = (key: string) => key.replace(PLURAL, '');
export const categoryOf = (key: string) => key.match(PLURAL)?.[1] ?? '';
export const plainKeys = (dict: Dictionary) => Object.keys(dict).filter((k) => !isForm(dict, k));
export const placeholders = (text: string) => [...new Set([...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1]))].sort();

/**
 * The keys of a dictionary whose placeholders differ from the English text's. A plural form is
 * held against its base key, and may write its number out instead of using `{count}` or `{n}`.
 */
export function placeholderMismatches(dict: Dictionary, en: Dictionary): string[] {
  return Object.entries(dict).flatMap(([k, text]) => {
    if (!isForm(dict, k)) return placeholders(text).join() === placeholders(en[k] ?? '').join() ? [] : [k];
    const other = (t: string) => placeholders(t).filter((p) => !COUNTED.includes(p));
    return other(text).join() === other(en[baseOf(k)] ?? '').join() ? [] : [k];
  });
}
