// The cases of the library folder, as `case_scan` finds them (newest first), and the figures of
// one case folder, as `case_stats` counts them.
import { api } from '../../api/commands';
import type { ScannedCase } from '../../api/records';
import type { CaseEntry } from './naming';
import { libraryRoot } from './root';

export function toEntries(scanned: ScannedCase[]): CaseEntry[] {
  return scanned
    .map((c) => {
      const dir = c.dir.replace(/\\/g, '/');
      return { id: dir, dir, name: c.name, createdAtMs: c.createdMs, ok: true as const };
    })
    .sort((a, b) => b.createdAtMs - a.createdAtMs);
}

export async function scanLibrary(): Promise<CaseEntry[]> {
  const root = await libraryRoot();
  if (!root) return [];
  return toEntries(await api.caseScan(root));
}

/** The counts `case_stats` answers for a case folder (open or not). */
export interface CaseStats {
  videos: number;
  shots: number;
  tags: number;
  exports: number;
}

export async function readCaseStats(dir: string): Promise<CaseStats> {
  return (await api.caseStats(dir)) as CaseStats;
}
