// Naming defaults of a case (video-name template, book, cover and trust titles): stored in the
// case's meta table in the language chosen when they were first written, cached per case.
import { api } from '../api/commands';
import type { CaseInfo } from '../api/records';
import { currentLanguage, translateIn } from '../i18n/translate';
import type { InterfaceLanguage } from '../i18n/languages';

export interface NamingDefaults {
  videoNameTemplate: string;
  bookTitle: string;
  coverTitle: string;
  trustTitle: string;
}

const META_KEYS: Record<keyof NamingDefaults, string> = {
  videoNameTemplate: 'default_video_name',
  bookTitle: 'default_book_title',
  coverTitle: 'default_cover_title',
  trustTitle: 'default_trust_title',
};

export function namingLanguage(lang: string): 'zh-Hant' | 'zh-CN' | 'en-US' {
  if (lang.startsWith('zh-Hant') || lang.startsWith('zh-TW') || lang.startsWith('zh-HK')) return 'zh-Hant';
  return lang.startsWith('zh') ? 'zh-CN' : 'en-US';
}

export function builtInDefaults(lang: string): NamingDefaults {
  const l = namingLanguage(lang) as InterfaceLanguage;
  return {
    videoNameTemplate: translateIn(l, 'projmsg.default.name'),
    bookTitle: translateIn(l, 'doc.bookName'),
    coverTitle: translateIn(l, 'doc.cover.defaultTitle'),
    trustTitle: translateIn(l, 'project_settings.trust.title'),
  };
}

const cache = new Map<string, NamingDefaults>();
let openCase: () => CaseInfo | null = () => null;

/** Connects the defaults to the case store's open case (done once by the store). */
export function bindOpenCase(reader: () => CaseInfo | null): void {
  openCase = reader;
}

export async function caseNamingDefaults(): Promise<NamingDefaults> {
  const lang = currentLanguage();
  const builtIn = builtInDefaults(lang);
  const info = openCase();
  if (!info) return builtIn;
  const hit = cache.get(info.id);
  if (hit) return hit;
  try {
    const fields = Object.keys(META_KEYS) as Array<keyof NamingDefaults>;
    const stored = await Promise.all(fields.map((f) => api.caseMetaGet(META_KEYS[f])));
    const result = { ...builtIn };
    const missing = fields.filter((f, i) => {
      if (typeof stored[i] === 'string') result[f] = stored[i] as string;
      return typeof stored[i] !== 'string';
    });
    if (missing.length > 0) {
      for (const f of missing) await api.caseMetaSet(META_KEYS[f], builtIn[f]);
      await api.caseMetaSet('default_naming_language', namingLanguage(lang));
    }
    cache.set(info.id, result);
    return result;
  } catch {
    return builtIn;
  }
}

export async function resetCaseNamingDefaults(locale: string): Promise<NamingDefaults> {
  const defaults = builtInDefaults(locale);
  for (const f of Object.keys(META_KEYS) as Array<keyof NamingDefaults>)
    await api.caseMetaSet(META_KEYS[f], defaults[f]);
  await api.caseMetaSet('default_naming_language', namingLanguage(locale));
  const info = openCase();
  if (info) cache.set(info.id, defaults);
  return defaults;
}
