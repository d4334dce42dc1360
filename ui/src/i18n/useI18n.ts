// React access to the translation runtime: the translate function and the current language,
// re-rendering the calling view whenever the language changes.
import { useSyncExternalStore } from 'react';
import { currentLanguage, subscribeLanguage, t } from './translate';

export function useI18n() {
  const lang = useSyncExternalStore(subscribeLanguage, currentLanguage);
  return { t, lang };
}
