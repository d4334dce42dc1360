// File names of the book export. The default name is "{project}_{book title}_{local YYYYMMDD}";
// an export appends the UTC time "_HHMMSS" to the name field (or to the default name when the
// field is untouched); a field of blanks falls back to "{project}_{book title}_{UTC stamp}". The
// characters no file name may hold become "_" in the whole name, whatever branch made it: a
// separator in a typed name or in the case's stored book title would write outside the folder.
import { fileNameStamp, pad2 } from '../../../format/time';
import { safeFileName, trimDir } from '../files/folderNames';

export type DocFormat = 'docx' | 'pdf';

export interface NameParts {
  /** The project's name; may be empty. */
  projectName: string;
  /** The case's default book title; may be empty. */
  caseBookTitle: string;
  /** The text used when neither of the two above is set (`doc.bookName`). */
  fallbackName: string;
  /** The text used as book title when the case has none (`doc.bookSuffix`). */
  fallbackTitle: string;
}

/** The name's first part: the project (else the case's book title, else the fallback), made safe. */
export function projectPart(p: NameParts): string {
  return safeFileName(p.projectName.trim() || p.caseBookTitle.trim() || p.fallbackName);
}

const bookTitle = (p: NameParts) => safeFileName(p.caseBookTitle.trim() || p.fallbackTitle);

const localDate = (d: Date) => `${d.getFullYear()}${pad2(d.getMonth() + 1)}${pad2(d.getDate())}`;

/** The name shown in the empty field: project part, book title and the local date. */
export function defaultDocName(p: NameParts, now: Date = new Date()): string {
  return `${projectPart(p)}_${bookTitle(p)}_${localDate(now)}`;
}

/** The file name an export writes, with its extension. */
export function exportFileName(field: string, p: NameParts, format: DocFormat, now: Date = new Date()): string {
  const base = safeFileName((field === '' ? defaultDocName(p, now) : field).trim());
  const utc = fileNameStamp(now.getTime(), 'utc');
  const name = base ? `${base}_${utc.slice(9)}` : `${projectPart(p)}_${bookTitle(p)}_${utc}`;
  return `${name}.${format}`;
}

/** The output folder: the project's output folder, else its work folder, without trailing separators. */
export function outputFolder(project: { outDir: string; workDir: string }): string {
  return trimDir(project.outDir.trim()) || trimDir(project.workDir.trim());
}

/** The name's length beyond which Windows may refuse the full path. */
export const NAME_LENGTH_LIMIT = 59;
