// The case profile and the notes of the open case. The profile is saved by the save loop; a note
// is sent at once without waiting (a failure is logged), and a new note shows at once under a
// temporary id until the core answers with the stored one.
import { api } from '../api/commands';
import type { CaseInfo, CaseNote } from '../api/records';
import { withCaseInfo, withNotes } from './caseModel';
import { broadcast, caseStore, requireCase, saveLoop } from './caseState';
import { trackWrite } from './pendingWrites';
import { acknowledgedNote, savedNote, withoutNote } from './notesModel';

export function patchCaseInfo(patch: Partial<CaseInfo>): CaseInfo {
  requireCase();
  caseStore.update((m) => withCaseInfo(m, patch, Date.now()));
  saveLoop.markDirty();
  broadcast();
  return structuredClone(requireCase().caseInfo);
}

export function saveCaseNote(note: Partial<CaseNote>): CaseNote {
  const open = requireCase();
  const now = Date.now();
  const { notes, saved, isNew } = savedNote(open.notes, note, open.caseInfo.id, now);
  caseStore.update((m) => withNotes(m, notes));
  const failed = (e: unknown) => console.error('备忘写库失败', e);
  if (!isNew) {
    void trackWrite(api.caseSaveNote(saved)).catch(failed);
  } else {
    void trackWrite(api.caseSaveNote({ ...saved, id: 0 }))
      .then((reply: CaseNote) => {
        const current = caseStore.get().open?.notes;
        const next = current ? acknowledgedNote(current, now, reply.id) : null;
        if (!next) return;
        caseStore.update((m) => withNotes(m, next));
        broadcast();
      })
      .catch(failed);
  }
  broadcast();
  return structuredClone(saved);
}

export function deleteCaseNote(id: number): void {
  const open = requireCase();
  caseStore.update((m) => withNotes(m, withoutNote(open.notes, id)));
  broadcast();
  void trackWrite(api.caseDeleteNote(id)).catch((e: unknown) => console.error('删除备忘失败', e));
}
