// The twelve legal terms of a profile, and what the profile rows are written with: the row shape, the
// United States terms that the English profiles start from, and the terms of a non-English profile.
import type { NumberStyle } from '../settings/settings';

export const TERM_KEYS = [
  'bookTitle',
  'exhibitListTitle',
  'exhibitPrefix',
  'partyPlaintiff',
  'partyDefendant',
  'counselLabel',
  'crossExamTitle',
  'tocTitle',
  'notesIndexTitle',
  'trustLabel',
  'courtLabel',
  'hashLabel',
] as const;

export type TermKey = (typeof TERM_KEYS)[number];
export type Terms = Record<TermKey, string>;

export const US_TERMS: Terms = {
  bookTitle: 'Vellicor',
  exhibitListTitle: 'Exhibit sources',
  exhibitPrefix: 'Exhibit',
  partyPlaintiff: 'Plaintiff',
  partyDefendant: 'Defendant',
  counselLabel: 'Attorney',
  crossExamTitle: 'Cross-examination',
  tocTitle: 'Contents',
  notesIndexTitle: 'Notes index',
  trustLabel: 'Trust credential',
  courtLabel: 'Court',
  hashLabel: 'SHA-256',
};

/** Terms of a non-English profile in term-key order, without the hash label (always "SHA-256"). */
export function terms(...texts: string[]): Terms {
  const out = { hashLabel: 'SHA-256' } as Terms;
  TERM_KEYS.slice(0, 11).forEach((k, i) => (out[k] = texts[i]));
  return out;
}

export type ProfileRow = [
  id: string,
  label: string,
  docLocale: string,
  paper: string,
  dateFormat: string,
  style: NumberStyle,
  terms: Terms,
];
