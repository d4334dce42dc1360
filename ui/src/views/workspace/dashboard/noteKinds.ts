// The type and done flag of case notes are the page's own: the case database keeps neither. They
// are kept in the case's meta table under "note_kinds" (a JSON object: note id -> {type, done}),
// so that a to-do is still a to-do after the case is opened again.
import type { CaseNote } from '../../../api/records';
import { NOTE_TYPES, type NoteType } from './dashboard';

export const NOTE_KINDS_KEY = 'note_kinds';

export type NoteKinds = Record<string, { type: NoteType; done?: boolean }>;

/** The stored kinds; anything unreadable counts as none. */
export function parseNoteKinds(text: unknown): NoteKinds {
  if (typeof text !== 'string') return {};
  try {
    const raw: unknown = JSON.parse(text);
    if (typeof raw !== 'object' || raw === null || Array.isArray(raw)) return {};
    const out: NoteKinds = {};
    for (const [id, v] of Object.entries(raw as Record<string, { type?: unknown; done?: unknown }>)) {
      if (!(NOTE_TYPES as readonly unknown[]).includes(v?.type)) continue;
      out[id] = { type: v.type as NoteType, ...(v.done === true ? { done: true } : {}) };
    }
    return out;
  } catch {
    return {};
  }
}

/** Notes with their type and done flag filled in from the stored kinds where they carry none. */
export function withKinds(notes: CaseNote[], kinds: NoteKinds): CaseNote[] {
  return notes.map((n) => {
    const k = kinds[String(n.id)];
    if (!k || n.type !== undefined) return n;
    return { ...n, type: k.type, done: n.done ?? k.done ?? false };
  });
}

/** The kinds to store for the saved notes (positive ids) of the list; deleted notes drop out. */
export function kindsOf(notes: CaseNote[]): NoteKinds {
  const out: NoteKinds = {};
  for (const n of notes) {
    if (!(n.id > 0) || !(NOTE_TYPES as readonly unknown[]).includes(n.type) || n.type === 'plain') continue;
    out[String(n.id)] = { type: n.type as NoteType, ...(n.type === 'todo' && n.done === true ? { done: true } : {}) };
  }
  return out;
}
