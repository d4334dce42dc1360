// Resolution of the document profile in force and of each aspect the user may override:
// terms, paper, date format, number style, size unit and typography. Pure functions of the
// settings and the interface language.
import type { NumberStyle, Settings, SizeUnit } from '../settings/settings';
import { findProfile, PROFILES, TERM_KEYS, type DocProfile, type TermKey, type Terms } from './profiles';

function byId(id: string): DocProfile {
  return findProfile(id) ?? PROFILES[0];
}

/** The profile of the settings: the stored one, else from the document language, else the interface language. */
export function profileFromSettings(settings: Settings, uiLanguage: string): DocProfile {
  const stored = findProfile(settings.docProfile);
  if (stored) return stored;
  if (settings.docLocale === 'zh-CN') return byId('cn-mainland');
  if (settings.docLocale === 'en-US') return byId('us');
  switch (uiLanguage) {
    case 'zh-CN':
      return byId('cn-mainland');
    case 'zh-Hant':
    case 'zh-TW':
      return byId('tw');
    case 'zh-HK':
      return byId('hk-zh');
    case 'en-GB':
      return byId('gb');
    case 'en-IN':
      return byId('in');
    default:
      return byId('us');
  }
}

/** The profile that the document-language switch selects. */
export function profileForDocLocale(docLocale: string): DocProfile {
  return byId(docLocale === 'zh-CN' ? 'cn-mainland' : 'us');
}

function textOrUndefined(v: unknown): string | undefined {
  return typeof v === 'string' ? v : undefined;
}

/**
 * One term: the per-profile override, else the older single-profile override when it was written
 * for this profile (or for none); the first present one is trimmed and used unless it is empty.
 */
export function term(profile: DocProfile, settings: Settings, key: TermKey): string {
  const perProfile = textOrUndefined(settings.termOverridesByProfile?.[profile.id]?.[key]);
  const legacyApplies = settings.termOverridesProfile === undefined || settings.termOverridesProfile === profile.id;
  const legacy = legacyApplies ? textOrUndefined(settings.termOverrides?.[key]) : undefined;
  const chosen = (perProfile ?? legacy)?.trim();
  return chosen ? chosen : profile.terms[key];
}

export function allTerms(profile: DocProfile, settings: Settings): Terms {
  const out = {} as Terms;
  for (const k of TERM_KEYS) out[k] = term(profile, settings, k);
  return out;
}

export function paperOf(profile: DocProfile, settings: Settings): string {
  return profile.id === 'custom' && settings.customPaper ? settings.customPaper : profile.paper;
}

export function dateFormatOf(profile: DocProfile, settings: Settings): string {
  const override = settings.dateFormatOverride?.trim();
  if (override) return override;
  const custom = profile.id === 'custom' ? settings.customDateFormat?.trim() : undefined;
  return custom || profile.dateFormat;
}

export function numberStyleOf(profile: DocProfile, settings: Settings): NumberStyle {
  return settings.numberStyleOverride ?? profile.numberStyle;
}

export function sizeUnitOf(profile: DocProfile, settings: Settings): SizeUnit {
  return settings.sizeUnitOverride ?? profile.sizeUnit;
}

export interface Typography {
  fontFamily: 'serif' | 'sans';
  fontSizePt: number;
  lineHeight: number;
}

const CJK_DOC_LOCALES = ['zh-CN', 'zh-Hant', 'ja-JP', 'ko-KR'];

export function typographyOf(docLocale: string, settings: Settings): Typography {
  const cjk = CJK_DOC_LOCALES.includes(docLocale);
  return {
    fontFamily: settings.fontFamilyOverride ?? 'serif',
    fontSizePt: settings.fontSizeOverride ?? (cjk ? 10.5 : 11),
    lineHeight: cjk ? 1.6 : 1.5,
  };
}
