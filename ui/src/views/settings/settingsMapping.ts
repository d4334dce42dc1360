// How the settings page maps its controls onto the stored settings: the transcode preset against
// the machine's default, the "follow the format" choices that remove an override, and the
// legal-term overrides per document profile. Pure functions.
import type { Settings, TermTexts, TranscodePreset } from '../../settings/settings';

export type Preset = Exclude<TranscodePreset, 'auto'>;
export const PRESETS: readonly Preset[] = ['low', 'medium', 'high'];

/** The choice shown: the stored preset, or the machine's default while "auto" is stored. */
export function shownPreset(stored: TranscodePreset, machineDefault: Preset): Preset {
  return stored === 'auto' ? machineDefault : stored;
}

/** The value stored for a choice: "auto" for the machine's default, so that another machine follows its own. */
export function storedPreset(choice: Preset, machineDefault: Preset): TranscodePreset {
  return choice === machineDefault ? 'auto' : choice;
}

/** The machine's default from `transcode_default_preset`: an unusable answer gives "medium". */
export function machinePreset(answer: unknown): Preset {
  return (PRESETS as readonly unknown[]).includes(answer) ? (answer as Preset) : 'medium';
}

export const FOLLOW = 'follow';

/**
 * The settings after a choice of an override control: "follow" removes the field, any other
 * choice stores the value (numbers for the font size).
 */
export function withOverride<K extends keyof Settings>(
  settings: Settings,
  field: K,
  choice: string,
  parse: (v: string) => Settings[K] = (v) => v as Settings[K],
): Settings {
  const next = { ...settings };
  if (choice === FOLLOW) delete next[field];
  else next[field] = parse(choice);
  return next;
}

export type TermOverrides = Record<string, TermTexts>;

/**
 * The overrides after editing one term of a profile: a text that is not blank and differs from
 * the profile's own text is stored; anything else removes the override. A profile left without
 * overrides leaves the map.
 */
export function editTerm(
  all: TermOverrides | undefined,
  profileId: string,
  key: string,
  text: string,
  profileText: string,
): TermOverrides {
  const next: TermOverrides = { ...(all ?? {}) };
  const terms: TermTexts = { ...(next[profileId] ?? {}) };
  if (text.trim() !== '' && text.trim() !== profileText) terms[key] = text;
  else delete terms[key];
  if (Object.keys(terms).length > 0) next[profileId] = terms;
  else delete next[profileId];
  return next;
}

export function resetTerms(all: TermOverrides | undefined, profileId: string): TermOverrides {
  const next: TermOverrides = { ...(all ?? {}) };
  delete next[profileId];
  return next;
}
