// Pure helpers of the toolbox: paths and names of inputs and outputs, the output stamp, the
// queue of chosen documents, the ten-entry histories and the numbers typed into the tools' fields.
import { CASE_SIZE, formatBytes } from '../../format/bytes';
import { pad2 } from '../../format/time';
import { pictureIndex } from '../../workers/pictureGrid';

/** The number of runs a tool's history keeps when it adds to it. */
export const HISTORY_LIMIT = 10;

/** A file size: KB below 1 MB, else MB, one decimal ("0.0 KB", "12.3 MB"). */
export const formatSize = (bytes: number): string => formatBytes(bytes, CASE_SIZE);

const parts = (path: string): string[] => path.split(/[\\/]/);

/** The folder of a path, joined with "/"; "." when nothing is left. */
export function parentDir(path: string): string {
  const rest = parts(path).slice(0, -1).join('/');
  return rest === '' ? '.' : rest;
}

/** The last part of a path after "/" or "\". */
export const fileNameOf = (path: string): string => parts(path).pop() ?? '';

/** The file name without a final ".docx" in any letter case. */
export const docxStem = (path: string): string => fileNameOf(path).replace(/\.docx$/i, '');

/** "_YYYYMMDD_HHMMSS" in local time. */
export function outputStamp(now: Date = new Date()): string {
  const date = `${now.getFullYear()}${pad2(now.getMonth() + 1)}${pad2(now.getDate())}`;
  return `_${date}_${pad2(now.getHours())}${pad2(now.getMinutes())}${pad2(now.getSeconds())}`;
}

/** Whether a path names a Word document by its ending. */
export const hasDocxEnding = (path: string): boolean => /\.docx$/i.test(path);

/** The queue with the chosen paths appended that it does not hold yet, in order. */
export function appendUnique(queue: readonly string[], chosen: readonly string[]): string[] {
  const out = [...queue];
  for (const p of chosen) if (!out.includes(p)) out.push(p);
  return out;
}

/** The queue with the entries at i and j swapped (unchanged when either is outside it). */
export function swapAt<T>(queue: readonly T[], i: number, j: number): T[] {
  if (i < 0 || j < 0 || i >= queue.length || j >= queue.length) return [...queue];
  const out = [...queue];
  [out[i], out[j]] = [out[j]!, out[i]!];
  return out;
}

/** The new entries in front of the history, cut to the first ten. */
export const withNewEntries = <T>(history: readonly T[], entries: readonly T[]): T[] =>
  [...entries, ...history].slice(0, HISTORY_LIMIT);

/** The name of the folder an extraction creates: the stem cut to 60 UTF-16 units, "-图片提取", the stamp. */
export function extractFolderName(input: string, stamp: string): string {
  return `${docxStem(input).slice(0, 60)}-图片提取${stamp}`;
}

/** A typed number read as a decimal integer; a text that gives no number, or 0, gives `fallback`. */
export function readInteger(text: string, fallback: number): number {
  const n = Number.parseInt(text, 10);
  return Number.isNaN(n) || n === 0 ? fallback : n;
}

/** Pictures on a page of a cols x rows grid (at least one). */
export const perPage = (cols: number, rows: number): number => Math.max(1, cols * rows);

/** The picture shown in cell m of the first page (down the columns first when asked). */
export const cellPicture = (m: number, cols: number, rows: number, verticalFirst: boolean): number =>
  pictureIndex(0, Math.floor(m / cols), m % cols, cols, rows, verticalFirst);

/** The longest side a picture is re-encoded to: 0 (unchanged) at 100 % or more. */
export const maxSideAt = (width: number, height: number, resolution: number): number =>
  resolution >= 100 ? 0 : Math.max(1, Math.round((Math.max(width, height) * resolution) / 100));
