// The cases of the library folder, as `case_scan` finds them (newest first), and the figures of
// one case folder, as `case_stats` counts them.
import { api } from '../../api/commands';
import type { CaseEntry } from './naming';
import { libraryRoot } from './root';

interface ScannedCase {
  dir?: unknown;
  name?: unknown;
  createdMs?: unknown;
}

export function toEntries(scanned: unknown): CaseEntry[] {
  if (!Array.isArray(scanned)) return [];
  return (scanned as ScannedCase[])
    .filter((c) => typeof c?.dir === 'string')
    .map((c) => {
      const dir = (c.dir as string).replace(/\\/g, '/');
      return { id: dir, dir, name: typeof c.name === 'string' ? c.name : '', createdAtMs: Number(c.createdMs) || 0, ok: true as const };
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
