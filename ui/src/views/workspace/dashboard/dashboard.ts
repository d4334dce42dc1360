// The dashboard's reading of a case: the profile form and its fields, the to-do hints, the
// progress steps and the note filters. Pure functions.
import type { CaseInfo, CaseNote } from '../../../api/records';
import type { CaseStats } from '../../library/scan';

export const PROFILE_FIELDS = [
  'name',
  'alias',
  'caseNumber',
  'caseNumber2',
  'caseType',
  'lawFirm',
  'lawyer',
  'opposingParty',
  'applicant',
  'applicantRole',
  'thirdParty',
  'court',
  'amount',
  'status',
  'openedAt',
  'closedAt',
  'remark',
] as const;

export type ProfileField = (typeof PROFILE_FIELDS)[number];
export type ProfileForm = Record<ProfileField, string>;

export function formOf(info: CaseInfo | null): ProfileForm {
  const form = {} as ProfileForm;
  for (const f of PROFILE_FIELDS) {
    const v = info?.[f];
    form[f] = typeof v === 'string' ? v : v === null || v === undefined ? '' : String(v);
  }
  return form;
}

export const sameForm = (a: ProfileForm, b: ProfileForm) => PROFILE_FIELDS.every((f) => a[f] === b[f]);

/** The facts whose absence the to-do card names, in this order. */
export const KEY_FACTS = ['court', 'caseNumber', 'opposingParty', 'amount'] as const;

export type Pending = { kind: 'missing'; fields: ProfileField[] } | { kind: 'noShots' } | { kind: 'noExport' };

/** At most three hints: missing key facts, no screenshots, no exports (unknown figures give none). */
export function pendingItems(form: ProfileForm, stats: CaseStats | null): Pending[] {
  const items: Pending[] = [];
  const missing = KEY_FACTS.filter((f) => form[f].trim() === '');
  if (missing.length > 0) items.push({ kind: 'missing', fields: missing });
  if (stats && stats.shots === 0) items.push({ kind: 'noShots' });
  if (stats && stats.exports === 0) items.push({ kind: 'noExport' });
  return items.slice(0, 3);
}

export const FLOW = [
  ['material', 'videos'],
  ['shot', 'shots'],
  ['category', 'tags'],
  ['export', 'exports'],
] as const;

export interface FlowStep {
  step: (typeof FLOW)[number][0];
  count: number | null;
  done: boolean;
  current: boolean;
}

/** A step is done when its count is above 0; a done step is current when it is the last or the next is not done. */
export function flowSteps(stats: CaseStats | null): FlowStep[] {
  const steps = FLOW.map(([step, field]) => {
    const count = stats ? stats[field] : null;
    return { step, count, done: (count ?? 0) > 0, current: false };
  });
  steps.forEach((s, i) => (s.current = s.done && (i === steps.length - 1 || !steps[i + 1].done)));
  return steps;
}

export const NOTE_TYPES = ['todo', 'comm', 'prog', 'mat', 'plain'] as const;
export type NoteType = (typeof NOTE_TYPES)[number];

export function noteType(note: CaseNote): NoteType {
  return (NOTE_TYPES as readonly unknown[]).includes(note.type) ? (note.type as NoteType) : 'plain';
}

/** "all" with the number of notes, then each type that has notes, with its count. */
export function noteFilters(notes: CaseNote[]): Array<{ type: NoteType | 'all'; count: number }> {
  const counts = new Map<NoteType, number>();
  for (const n of notes) counts.set(noteType(n), (counts.get(noteType(n)) ?? 0) + 1);
  return [
    { type: 'all' as const, count: notes.length },
    ...NOTE_TYPES.filter((t) => counts.has(t)).map((t) => ({ type: t, count: counts.get(t)! })),
  ];
}
