// The dictionaries by id. English is the reference and always present; a dictionary that is not
// listed here falls back through the lookup chain (Traditional Chinese to Simplified, then English).
import type { DictionaryId } from '../languages';
import en from './en';
import zhCN from './zh-CN';

export type Dictionary = Record<string, string>;

export const DICTIONARIES: { en: Dictionary } & Partial<Record<DictionaryId, Dictionary>> = {
  en,
  'zh-CN': zhCN,
};
