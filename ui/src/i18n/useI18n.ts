// React access to the translation runtime: the translate function and the current language,
// re-rendering the calling view whenever the language changes.
import { useEffect, useState, useSyncExternalStore } from 'react';
import type { InterfaceLanguage } from './languages';
import { currentLanguage, isLanguageReady, loadLanguage, subscribeLanguage, t } from './translate';

export function useI18n() {
  const lang = useSyncExternalStore(subscribeLanguage, currentLanguage);
  return { t, lang };
}

/**
 * For a view that shows texts in a language other than the current one: fetches that language's
 * dictionaries and re-renders the view when they are ready. Until then (or when the fetch fails)
 * its lookups fall back as usual.
 */
export function usePreviewLanguage(lang: InterfaceLanguage): void {
  const [, setReady] = useState<InterfaceLanguage | null>(null);
  useEffect(() => {
    if (isLanguageReady(lang)) return;
    let live = true;
    void loadLanguage(lang).then(() => {
      if (live) setReady(lang);
    });
    return () => {
      live = false;
    };
  }, [lang]);
}
