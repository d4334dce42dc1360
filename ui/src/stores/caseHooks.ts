// React selections of the case store: each re-renders its component only when what it selects
// changes.
import { useMemo } from 'react';
import type { CaseInfo, CaseNote } from '../api/records';
import { contextOf, storedProjectOf, type CaseModel } from './caseModel';
import { caseStore } from './caseState';
import { shallowEqual, useStore } from './createStore';
import { emptyProjectView, projectViewOf, type ProjectView } from './projectView';

const NO_NOTES: CaseNote[] = [];

/** The folder of the open case (empty with no case). */
export function useOpenCaseDir(): string {
  return useStore(caseStore, (m) => m.open?.caseDir ?? '');
}

/** The open case's profile, or null with no case. */
export function useCaseInfo(): CaseInfo | null {
  return useStore(caseStore, (m) => m.open?.caseInfo ?? null);
}

/** The notes of the open case, newest first. */
export function useOpenCaseNotes(): CaseNote[] {
  return useStore(caseStore, (m) => m.open?.notes ?? NO_NOTES);
}

// What the current project's view is built from: its record and the case facts that shape paths.
const projectSource = (m: CaseModel) => {
  const { caseId, copyVideos, caseDir } = contextOf(m, 0);
  return { record: storedProjectOf(m), caseId, copyVideos, caseDir };
};

/** A view of the current project (an empty one with no case or project). */
export function useCurrentProject(): ProjectView {
  const source = useStore(caseStore, projectSource, shallowEqual);
  return useMemo(() => {
    const { record, ...ctx } = source;
    return record ? projectViewOf(structuredClone(record), { ...ctx, now: Date.now() }) : emptyProjectView();
  }, [source]);
}
