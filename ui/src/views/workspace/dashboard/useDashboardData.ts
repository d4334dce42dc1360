// What the dashboard reads besides the profile: the case's figures from `case_stats` (once per
// showing; "—" while unknown or after a failure) and the case notes of the case store,
// with their types kept in the case's meta table.
import { useEffect, useMemo, useState } from 'react';
import { api } from '../../../api/commands';
import { ignoreFailure } from '../../../api/ignoreFailure';
import type { CaseNote } from '../../../api/records';
import { useOpenCaseNotes } from '../../../stores/caseHooks';
import { readCaseStats, type CaseStats } from '../../library/scan';
import { kindsOf, NOTE_KINDS_KEY, parseNoteKinds, withKinds, type NoteKinds } from './noteKinds';

const canonical = (k: NoteKinds) =>
  JSON.stringify(
    Object.keys(k)
      .sort()
      .map((id) => [id, k[id].type, k[id].done === true]),
  );

export function useCaseStats(caseDir: string): CaseStats | null {
  const [stats, setStats] = useState<CaseStats | null>(null);
  useEffect(() => {
    let live = true;
    if (caseDir)
      void ignoreFailure(
        readCaseStats(caseDir).then((s) => live && setStats(s)),
        'the figures stay unknown',
      );
    return () => {
      live = false;
    };
  }, [caseDir]);
  return stats;
}

export function useCaseNotes(caseDir: string): CaseNote[] {
  const raw = useOpenCaseNotes();
  const [kinds, setKinds] = useState<NoteKinds | null>(null);

  useEffect(() => {
    let live = true;
    setKinds(null);
    if (caseDir)
      void api.caseMetaGet(NOTE_KINDS_KEY).then(
        (text) => live && setKinds(parseNoteKinds(text)),
        () => live && setKinds({}),
      );
    return () => {
      live = false;
    };
  }, [caseDir]);

  const notes = useMemo(() => withKinds(raw, kinds ?? {}), [raw, kinds]);

  // Once the stored kinds are known, every change of a note's kind is written back.
  useEffect(() => {
    if (kinds === null) return;
    const next = kindsOf(notes);
    if (canonical(next) === canonical(kinds)) return;
    setKinds(next);
    void api
      .caseMetaSet(NOTE_KINDS_KEY, JSON.stringify(next))
      .catch((e: unknown) => console.error('备忘类型写库失败', e));
  }, [notes, kinds]);

  return notes;
}
