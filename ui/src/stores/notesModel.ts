// The notes of a case as a list (newest first) and its changes as pure functions. A new note is
// shown at once under a temporary negative id until the core answers with the stored id.
import type { CaseNote } from '../api/records';

/** The temporary id of a note created at `now`: negative, so that it never meets a stored id. */
export const temporaryNoteId = (now: number): number => -(now % 1_000_000_000);

/**
 * Saves a note into the list: a note with an id merges into the stored one (or is appended when
 * none has that id); a note without one is put first with a temporary id.
 */
export function savedNote(
  notes: CaseNote[],
  note: Partial<CaseNote>,
  caseId: string,
  now: number,
): { notes: CaseNote[]; saved: CaseNote; isNew: boolean } {
  if (note.id) {
    const i = notes.findIndex((n) => n.id === note.id);
    const saved = { ...(i >= 0 ? notes[i] : {}), ...note, caseId, updatedMs: now } as CaseNote;
    const next = i >= 0 ? notes.map((n, k) => (k === i ? saved : n)) : [...notes, saved];
    return { notes: next, saved, isNew: false };
  }
  const saved = { ...note, id: temporaryNoteId(now), caseId, createdMs: now, updatedMs: now } as CaseNote;
  return { notes: [saved, ...notes], saved, isNew: true };
}

/** The pending note created at `createdMs` takes its stored id; null when there is none. */
export function acknowledgedNote(notes: CaseNote[], createdMs: number, id: number): CaseNote[] | null {
  const i = notes.findIndex((n) => n.id < 0 && n.createdMs === createdMs);
  if (i < 0) return null;
  return notes.map((n, k) => (k === i ? { ...n, id } : n));
}

export function withoutNote(notes: CaseNote[], id: number): CaseNote[] {
  return notes.filter((n) => n.id !== id);
}
