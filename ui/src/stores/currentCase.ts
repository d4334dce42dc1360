// The case and project reopened at start, remembered under `qorvex.current` as JSON
// {caseDir, projectId}; unreadable or missing fields count as empty, and writes merge.
import { isPlainObject, readJson, writeJson } from '../platform/localStore';

const CURRENT_KEY = 'qorvex.current';

export interface RememberedCase {
  caseDir: string;
  projectId: string;
}

export function readCurrent(): RememberedCase {
  const raw = readJson(CURRENT_KEY);
  const o = isPlainObject(raw) ? raw : {};
  return {
    caseDir: typeof o.caseDir === 'string' ? o.caseDir : '',
    projectId: typeof o.projectId === 'string' ? o.projectId : '',
  };
}

export function writeCurrent(patch: Partial<RememberedCase>): void {
  writeJson(CURRENT_KEY, { ...readCurrent(), ...patch });
}
