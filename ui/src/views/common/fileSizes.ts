// The sizes of documents on disk, for notices that compare a document with its compressed copy:
// each folder is listed once and its documents' sizes are taken from the listing.
import { api } from '../../api/commands';

const folderOf = (path: string): string => {
  const slash = path.lastIndexOf('/');
  return slash > 0 ? path.slice(0, slash) : '/';
};

const nameOf = (path: string): string => path.slice(path.lastIndexOf('/') + 1);

/** Path → size in bytes of every given DOCX or PDF that its folder lists; others are left out. */
export async function documentSizes(paths: readonly string[]): Promise<Map<string, number>> {
  const folders = new Map<string, string[]>();
  for (const path of paths) folders.set(folderOf(path), [...(folders.get(folderOf(path)) ?? []), path]);
  const sizes = new Map<string, number>();
  await Promise.all(
    [...folders].map(async ([folder, wanted]) => {
      const listed = await api.listGeneratedFiles(folder).catch(() => []);
      const byName = new Map(listed.map((f) => [f.name, f.size]));
      for (const path of wanted) {
        const size = byName.get(nameOf(path));
        if (size !== undefined) sizes.set(path, size);
      }
    }),
  );
  return sizes;
}

/** How much smaller the copy is than the original, in percent with one decimal ("47.4"). */
export const savedPercent = (original: number, copy: number): string =>
  (original > 0 ? (1 - copy / original) * 100 : 0).toFixed(1);
