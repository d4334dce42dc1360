// Names of the files a rule export writes: the document "{project}_{YYYYMMDD_HHMMSS}.{ext}" (local
// time) in the output folder, and a compressed copy "{base}_little{n}.docx" numbered after the
// highest copy of the same base already listed.
import { fileNameStamp } from '../../../format/time';
import { lastComponent } from '../../../stores/casePaths';
import { safeFileName, trimDir } from '../files/folderNames';

export function exportPath(outDir: string, projectName: string, ext: 'docx' | 'pdf', ms: number = Date.now()) {
  return `${trimDir(outDir)}/${safeFileName(projectName)}_${fileNameStamp(ms, 'local')}.${ext}`;
}

const escapeRegExp = (s: string) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/**
 * The path of the next compressed copy of a document: the base is its name without ".docx" and
 * without a trailing "_little" and digits; the number follows the highest one listed for that
 * base (letter case ignored). In the output folder when there is one, else beside the document.
 */
export function littleCopyPath(docPath: string, listedNames: readonly string[], outDir: string): string {
  const base = lastComponent(docPath)
    .replace(/\.docx$/i, '')
    .replace(/_little\d+$/i, '');
  const pattern = new RegExp(`^${escapeRegExp(base)}_little(\\d+)\\.docx$`, 'i');
  const highest = listedNames.reduce((n, name) => {
    const m = pattern.exec(name);
    return m ? Math.max(n, Number(m[1])) : n;
  }, 0);
  const dir = trimDir(outDir) || docPath.slice(0, Math.max(0, docPath.length - lastComponent(docPath).length - 1));
  return `${dir}/${base}_little${highest + 1}.docx`;
}
