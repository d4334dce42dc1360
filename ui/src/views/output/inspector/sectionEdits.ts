// The section inspector's settings as pure edits: each change is merged, field by field for the
// header, footer and margin, into the book's section settings under the section's key (else its
// id); the reset removes that entry.
import { sectionPageStyle, sectionSettingsKey as settingKeyOf } from '../../../book';
import type { DocModel, DocSection, PartialPageStyle } from '../../../book';

type Part = 'header' | 'footer' | 'margin';

export function sectionSetting(book: DocModel, section: DocSection): PartialPageStyle | undefined {
  return book.sectionSettings?.[settingKeyOf(section)];
}

function withSetting(book: DocModel, key: string, setting: PartialPageStyle | undefined): DocModel {
  const settings = { ...book.sectionSettings };
  if (setting && Object.keys(setting).length > 0) settings[key] = setting;
  else delete settings[key];
  const next: DocModel = { ...book, sectionSettings: settings };
  if (Object.keys(settings).length === 0) delete next.sectionSettings;
  return next;
}

/**
 * Merges fields into one part of the section's setting; a field given as undefined is removed
 * (the section inherits it again), and so is a part left empty.
 */
export function mergeSectionSetting(
  book: DocModel,
  section: DocSection,
  part: Part,
  fields: Record<string, unknown>,
): DocModel {
  const key = settingKeyOf(section);
  const setting: PartialPageStyle = { ...book.sectionSettings?.[key] };
  const merged: Record<string, unknown> = { ...(setting[part] as Record<string, unknown> | undefined), ...fields };
  for (const k of Object.keys(merged)) if (merged[k] === undefined) delete merged[k];
  if (Object.keys(merged).length > 0) setting[part] = merged;
  else delete setting[part];
  if (JSON.stringify(setting) === JSON.stringify(book.sectionSettings?.[key] ?? {})) return book;
  return withSetting(book, key, setting);
}

/** All four margins of the section, or none (inherit) for an empty stepper. */
export function setSectionMargin(book: DocModel, section: DocSection, points: number | undefined): DocModel {
  return mergeSectionSetting(book, section, 'margin', {
    top: points,
    right: points,
    bottom: points,
    left: points,
  });
}

/** A header or footer text of the section; an empty text inherits the book's. */
export function setSectionText(book: DocModel, section: DocSection, part: 'header' | 'footer', text: string): DocModel {
  return mergeSectionSetting(book, section, part, { text: text === '' ? undefined : text });
}

export const setSectionPageNumbers = (book: DocModel, section: DocSection, on: boolean): DocModel =>
  mergeSectionSetting(book, section, 'footer', { pageNo: on });

export function resetSection(book: DocModel, section: DocSection): DocModel {
  if (sectionSetting(book, section) === undefined) return book;
  return withSetting(book, settingKeyOf(section), undefined);
}

/** The text the section's header or footer field shows: its own setting's, else empty (it inherits). */
export function sectionTextOf(book: DocModel, section: DocSection, part: 'header' | 'footer'): string {
  const text = sectionSetting(book, section)?.[part]?.text;
  return typeof text === 'string' ? text : '';
}

/** The text the section inherits when its own is empty: its style without its setting's text. */
export function inheritedText(book: DocModel, section: DocSection, part: 'header' | 'footer'): string {
  const probe = mergeSectionSetting(book, section, part, { text: undefined });
  return sectionPageStyle(probe, section)[part].text;
}
