// The interface settings: one JSON object under `qorvex.settings` in local storage.
// `readSettings` always returns a complete, validated object (defaults for anything missing or
// unreadable; no cache: each call reads storage again). The settings store holds what storage
// holds, for React to select from: `saveSettings` updates it, and so does every `qorvex:settings`
// (the announcement that stored settings changed, which `publishSettings` sends after saving).
import { emitPageEvent, onPageEvent, PAGE_EVENTS } from '../events/pageEvents';
import { INTERFACE_LANGUAGES, type InterfaceLanguage } from '../i18n/languages';
import { isPlainObject, readJson, writeJson } from '../platform/localStore';
import { createStore } from '../stores/createStore';

export const SETTINGS_KEY = 'qorvex.settings';

export type TranscodePreset = 'low' | 'medium' | 'high' | 'auto';
export type NumberStyle = 'western' | 'european' | 'space' | 'indian';
export type SizeUnit = 'metric' | 'binary';
export type TermTexts = Record<string, string>;

export interface Settings {
  lawFirm: string;
  lawyer: string;
  caseRoot: string;
  transcodePreset: TranscodePreset;
  locale: 'system' | InterfaceLanguage;
  docLocale: 'zh-CN' | 'en-US' | 'ui';
  docLocaleTouched: boolean;
  docProfile?: string;
  termOverrides?: TermTexts;
  termOverridesProfile?: string;
  termOverridesByProfile?: Record<string, TermTexts>;
  customPaper?: string;
  customDateFormat?: string;
  dateFormatOverride?: string;
  uiZoom?: number;
  numberStyleOverride?: NumberStyle;
  sizeUnitOverride?: SizeUnit;
  fontFamilyOverride?: 'serif' | 'sans';
  fontSizeOverride?: number;
}

export function defaultSettings(): Settings {
  return {
    lawFirm: '',
    lawyer: '',
    caseRoot: '',
    transcodePreset: 'auto',
    locale: 'system',
    docLocale: 'ui',
    docLocaleTouched: false,
  };
}

const PRESETS: readonly string[] = ['low', 'medium', 'high', 'auto'];

const text = (v: unknown): string | undefined => (typeof v === 'string' ? v : undefined);
const num = (v: unknown): number | undefined => (typeof v === 'number' ? v : undefined);
// Fields the profile resolution validates itself are kept as stored (when present).
const asStored = <T>(v: unknown): T | undefined => (v === undefined || v === null ? undefined : (v as T));

/** Validates a parsed settings value field by field; anything unusable takes its default. */
export function normalizeSettings(raw: unknown): Settings {
  const out = defaultSettings();
  if (!isPlainObject(raw)) return out;
  out.lawFirm = text(raw.lawFirm) ?? '';
  out.lawyer = text(raw.lawyer) ?? '';
  out.caseRoot = text(raw.caseRoot) ?? '';
  if (typeof raw.transcodePreset === 'string' && PRESETS.includes(raw.transcodePreset)) {
    out.transcodePreset = raw.transcodePreset as TranscodePreset;
  }
  if (typeof raw.locale === 'string' && (INTERFACE_LANGUAGES as readonly string[]).includes(raw.locale)) {
    out.locale = raw.locale as InterfaceLanguage;
  }
  out.docLocaleTouched = raw.docLocaleTouched === true;
  if (out.docLocaleTouched && (raw.docLocale === 'zh-CN' || raw.docLocale === 'en-US')) {
    out.docLocale = raw.docLocale;
  }
  const optional: Partial<Settings> = {
    docProfile: asStored(raw.docProfile),
    termOverrides: isPlainObject(raw.termOverrides) ? (raw.termOverrides as TermTexts) : undefined,
    termOverridesProfile: asStored(raw.termOverridesProfile),
    termOverridesByProfile: isPlainObject(raw.termOverridesByProfile)
      ? (raw.termOverridesByProfile as Record<string, TermTexts>)
      : undefined,
    customPaper: asStored(raw.customPaper),
    customDateFormat: text(raw.customDateFormat),
    dateFormatOverride: text(raw.dateFormatOverride),
    uiZoom: num(raw.uiZoom),
    numberStyleOverride: asStored(raw.numberStyleOverride),
    sizeUnitOverride: asStored(raw.sizeUnitOverride),
    fontFamilyOverride: asStored(raw.fontFamilyOverride),
    fontSizeOverride: num(raw.fontSizeOverride),
  };
  for (const [k, v] of Object.entries(optional)) {
    if (v !== undefined) (out as unknown as Record<string, unknown>)[k] = v;
  }
  return out;
}

export function readSettings(): Settings {
  try {
    return normalizeSettings(readJson(SETTINGS_KEY));
  } catch {
    return defaultSettings();
  }
}

export const settingsStore = createStore<Settings>(readSettings());

/** Takes what storage now holds into the store (listeners run only when it differs). */
function refreshStore(): void {
  const stored = readSettings();
  if (JSON.stringify(stored) !== JSON.stringify(settingsStore.get())) settingsStore.set(stored);
}

if (typeof window !== 'undefined') onPageEvent(PAGE_EVENTS.settings, refreshStore);

export function saveSettings(settings: Settings): void {
  writeJson(SETTINGS_KEY, settings);
  refreshStore();
}

/** Saves the settings and announces the change with `qorvex:settings`. */
export function publishSettings(settings: Settings): void {
  saveSettings(settings);
  emitPageEvent(PAGE_EVENTS.settings);
}

/** Reads, changes the given fields and saves; returns the saved object. */
export function updateSettings(patch: Partial<Settings>): Settings {
  const next = { ...readSettings(), ...patch };
  saveSettings(next);
  return next;
}
