// The frame applies two of the settings: the interface zoom (at start and on every change) and the
// interface language when the stored one changes. Choosing a zoom step stores it.
import { useEffect } from 'react';
import { resolveLanguage } from '../i18n/languages';
import { currentLanguage, setLanguage } from '../i18n/translate';
import { settingsStore, updateSettings } from '../settings/settings';
import { useStore } from '../stores/createStore';
import { applyZoom, normalizeZoom } from './zoom';

export function useAppliedSettings(): { zoom: number; chooseZoom: (factor: number) => void } {
  const zoom = useStore(settingsStore, (s) => normalizeZoom(s.uiZoom));
  const locale = useStore(settingsStore, (s) => s.locale);

  useEffect(() => {
    void applyZoom(zoom);
  }, [zoom]);

  useEffect(() => {
    if (resolveLanguage(locale, navigator.language) !== currentLanguage()) void setLanguage(locale);
  }, [locale]);

  return { zoom, chooseZoom: (factor) => void updateSettings({ uiZoom: normalizeZoom(factor) }) };
}
