// Naming rules of the case library: folder names from case names, free archive names, sizes,
// dates, and the search and sort of the case list. Pure functions.

export interface CaseEntry {
  id: string;
  dir: string;
  name: string;
  createdAtMs: number;
  ok: true;
}

export type CaseSort = 'recent' | 'name' | 'created';

const UNSAFE_CHARS = /[\\/:*?"<>|]/g;

/**
 * The folder name for a case name: the trimmed name with \ / : * ? " < > | replaced by "_".
 * A name that is empty, or made of dots only ("." and ".." would name the library itself or
 * its parent), gives the fallback.
 */
export function caseFolderName(name: string, fallback: string): string {
  const folder = name.trim().replace(UNSAFE_CHARS, '_');
  return folder === '' || /^\.+$/.test(folder) ? fallback : folder;
}

/** The last component of a path (separators "/" or "\"), ignoring trailing separators. */
export function lastComponent(path: string): string {
  const parts = path.replace(/[\\/]+$/, '').split(/[\\/]/);
  return parts[parts.length - 1] ?? '';
}

export function joinPath(dir: string, name: string): string {
  return `${dir.replace(/[\\/]+$/, '')}/${name}`;
}

/** `{base}`, else the first of `{base}(1)`, `{base}(2)`, … for which `exists` answers false. */
export async function freeFolderPath(base: string, exists: (path: string) => Promise<boolean>): Promise<string> {
  if (!(await exists(base))) return base;
  for (let n = 1; ; n += 1) {
    const candidate = `${base}(${n})`;
    if (!(await exists(candidate))) return candidate;
  }
}

/** The entries whose name or folder contains the query, ignoring case. */
export function filterCases(entries: CaseEntry[], query: string): CaseEntry[] {
  const q = query.trim().toLowerCase();
  if (!q) return entries;
  return entries.filter((e) => e.name.toLowerCase().includes(q) || e.dir.toLowerCase().includes(q));
}

const byName = new Intl.Collator('zh-CN');

/** recent: the scan order; name: Chinese collation; created: newest first. */
export function sortCases(entries: CaseEntry[], sort: CaseSort): CaseEntry[] {
  if (sort === 'name') return [...entries].sort((a, b) => byName.compare(a.name, b.name));
  if (sort === 'created') return [...entries].sort((a, b) => b.createdAtMs - a.createdAtMs);
  return entries;
}
