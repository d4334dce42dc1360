// The files picked for a sequence, grouped by resolution: "{width}×{height}", or unknown size, or
// a failed probe. Groups keep the order of their first file.
import type { FileMeta } from '../../../stores/caseStore';

export interface PickedFile {
  path: string;
  /** undefined while probing, null when the probe failed. */
  meta: FileMeta | null | undefined;
}

export interface FileGroup {
  key: string;
  width: number | null;
  height: number | null;
  failed: boolean;
  files: PickedFile[];
}

export function groupKey(f: PickedFile): string {
  if (f.meta === null) return 'failed';
  if (f.meta?.width && f.meta?.height) return `${f.meta.width}×${f.meta.height}`;
  return 'unknown';
}

export function groupByResolution(files: PickedFile[]): FileGroup[] {
  const groups = new Map<string, FileGroup>();
  for (const f of files) {
    if (f.meta === undefined) continue;
    const key = groupKey(f);
    let g = groups.get(key);
    if (!g) {
      g = { key, width: f.meta?.width ?? null, height: f.meta?.height ?? null, failed: f.meta === null, files: [] };
      groups.set(key, g);
    }
    g.files.push(f);
  }
  return [...groups.values()];
}
