// The sixteen interface languages, the dictionary each one reads, and detection of the system
// language from the web view's language tag.

export const INTERFACE_LANGUAGES = [
  'en-US',
  'en-GB',
  'en-IN',
  'de-DE',
  'fr-FR',
  'es-419',
  'it-IT',
  'nl-NL',
  'pt-BR',
  'zh-CN',
  'zh-Hant',
  'ja-JP',
  'ko-KR',
  'ru-RU',
  'id-ID',
  'vi-VN',
] as const;

export type InterfaceLanguage = (typeof INTERFACE_LANGUAGES)[number];

/** Names shown in the language selector, each in its own language. */
export const LANGUAGE_NAMES: Record<InterfaceLanguage, string> = {
  'en-US': 'English (US)',
  'en-GB': 'English (UK)',
  'en-IN': 'English (India)',
  'de-DE': 'Deutsch',
  'fr-FR': 'Français',
  'es-419': 'Español (Latinoamérica)',
  'it-IT': 'Italiano',
  'nl-NL': 'Nederlands',
  'pt-BR': 'Português (Brasil)',
  'zh-CN': '简体中文',
  'zh-Hant': '繁體中文',
  'ja-JP': '日本語',
  'ko-KR': '한국어',
  'ru-RU': 'Русский',
  'id-ID': 'Bahasa Indonesia',
  'vi-VN': 'Tiếng Việt',
};

/** Dictionary ids: the three English languages share `en`. */
export type DictionaryId =
  'en' | 'de' | 'fr' | 'es' | 'it' | 'nl' | 'pt' | 'zh-CN' | 'zh-Hant' | 'ja' | 'ko' | 'ru' | 'id' | 'vi';

export function dictionaryOf(lang: InterfaceLanguage): DictionaryId {
  if (lang.startsWith('en-')) return 'en';
  if (lang === 'zh-CN' || lang === 'zh-Hant') return lang;
  return lang.slice(0, 2) as DictionaryId;
}

export function isInterfaceLanguage(value: unknown): value is InterfaceLanguage {
  return typeof value === 'string' && (INTERFACE_LANGUAGES as readonly string[]).includes(value);
}

const PREFIXED: ReadonlyArray<[string, InterfaceLanguage]> = [
  ['es', 'es-419'],
  ['pt', 'pt-BR'],
  ['fr', 'fr-FR'],
  ['de', 'de-DE'],
  ['ru', 'ru-RU'],
  ['id', 'id-ID'],
  ['vi', 'vi-VN'],
  ['ja', 'ja-JP'],
  ['ko', 'ko-KR'],
  ['it', 'it-IT'],
  ['nl', 'nl-NL'],
];

/** Maps a BCP 47 tag (such as navigator.language) to an interface language; English (US) otherwise. */
export function detectLanguage(tag: string): InterfaceLanguage {
  const t = tag.toLowerCase();
  if (t.startsWith('zh')) return ['hant', 'tw', 'hk', 'mo'].some((p) => t.includes(p)) ? 'zh-Hant' : 'zh-CN';
  if (t.startsWith('en')) {
    if (['en-gb', 'en-au', 'en-nz', 'en-sg'].includes(t)) return 'en-GB';
    return t === 'en-in' ? 'en-IN' : 'en-US';
  }
  for (const [prefix, lang] of PREFIXED) if (t.startsWith(prefix)) return lang;
  return 'en-US';
}

/** The language in force for a stored choice: a supported code as is, else the system language. */
export function resolveLanguage(choice: unknown, systemTag: string): InterfaceLanguage {
  return isInterfaceLanguage(choice) ? choice : detectLanguage(systemTag);
}
