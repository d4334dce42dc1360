// The document profile as the editor needs it: the document language, the paper and font of a new
// book, the terms, date format, number style and size unit of the layout. Follows the settings
// (which re-read on `qorvex:settings`) and the interface language.
import { useMemo } from 'react';
import { PAPER_SIZES, type FontStyle, type PaperSize } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import {
  allTerms,
  dateFormatOf,
  numberStyleOf,
  paperOf,
  profileFromSettings,
  sizeUnitOf,
  typographyOf,
} from '../../../profiles/docProfile';
import type { Terms } from '../../../profiles/profiles';
import { settingsStore, type NumberStyle, type Settings, type SizeUnit } from '../../../settings/settings';
import { useStore } from '../../../stores/createStore';

export interface EditorProfile {
  profileId: string;
  language: string;
  paper: PaperSize;
  font: FontStyle;
  dateFormat: string;
  numberStyle: NumberStyle;
  sizeUnit: SizeUnit;
  terms: Terms;
}

const asPaper = (name: string): PaperSize =>
  ((PAPER_SIZES as readonly string[]).find((p) => p === name) as PaperSize) ?? 'A4';

export function editorProfileOf(settings: Settings, uiLanguage: string): EditorProfile {
  const profile = profileFromSettings(settings, uiLanguage);
  const language = profile.docLocale;
  const type = typographyOf(language, settings);
  return {
    profileId: profile.id,
    language,
    paper: asPaper(paperOf(profile, settings)),
    font: { family: type.fontFamily, size: type.fontSizePt, lineHeight: type.lineHeight },
    dateFormat: dateFormatOf(profile, settings),
    numberStyle: numberStyleOf(profile, settings),
    sizeUnit: sizeUnitOf(profile, settings),
    terms: allTerms(profile, settings),
  };
}

export function useEditorProfile(): EditorProfile {
  const settings = useStore(settingsStore);
  const { lang } = useI18n();
  return useMemo(() => editorProfileOf(settings, lang), [settings, lang]);
}
