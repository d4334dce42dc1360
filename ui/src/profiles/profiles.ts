// The 23 document profiles: for one legal system or region, the document language, paper, date
// format, number style, size unit and the twelve legal terms that the document builders print.
import type { NumberStyle, SizeUnit } from '../settings/settings';
import { ROWS_ASIA_RUSSIA } from './profileRowsEast';
import { ROWS_AMERICAS_EUROPE } from './profileRowsWest';
import { US_TERMS, type ProfileRow, type Terms } from './profileTerms';

export { TERM_KEYS, type TermKey, type Terms } from './profileTerms';

export interface DocProfile {
  id: string;
  label: string;
  docLocale: string;
  paper: string;
  dateFormat: string;
  numberStyle: NumberStyle;
  sizeUnit: SizeUnit;
  terms: Terms;
}

export const PAPER_NAMES = ['A4', 'Letter', 'Legal', 'A5', 'B5', 'A3'] as const;
export const DATE_FORMATS = [
  'YYYY-MM-DD',
  'YYYY/MM/DD',
  'YYYY.MM.DD',
  'DD/MM/YYYY',
  'MM/DD/YYYY',
  'DD.MM.YYYY',
] as const;

const ROWS: ProfileRow[] = [
  ...ROWS_AMERICAS_EUROPE,
  ...ROWS_ASIA_RUSSIA,
  ['custom', 'Other (custom)', 'en-US', 'A4', 'DD/MM/YYYY', 'western', US_TERMS],
];

/** The profiles in the order of the selector. */
export const PROFILES: readonly DocProfile[] = ROWS.map(
  ([id, label, docLocale, paper, dateFormat, numberStyle, t]) => ({
    id,
    label,
    docLocale,
    paper,
    dateFormat,
    numberStyle,
    sizeUnit: 'metric',
    terms: t,
  }),
);

export function findProfile(id: unknown): DocProfile | undefined {
  return PROFILES.find((p) => p.id === id);
}
