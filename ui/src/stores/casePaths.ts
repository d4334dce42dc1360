// Path rules of an open case: effective paths of video files, case-relative and absolute forms,
// and the project folders (shots, raw images, thumbnails, output, playback copies).

export const FOLDERS = {
  shots: 'shots',
  raw: 'raw',
  thumbs: '.thumbs',
  output: 'output',
  videos: 'videos',
  transcoded: '转码',
} as const;

const trimEnd = (p: string) => p.replace(/[\\/]+$/, '');

/** Backslashes to "/" and a leading "//?/" dropped. */
export function toSlashes(path: string): string {
  const p = path.replace(/\\/g, '/');
  return p.startsWith('//?/') ? p.slice(4) : p;
}

export function isAbsolutePath(path: string): boolean {
  return path.startsWith('/') || /^[A-Za-z]:/.test(path);
}

export function caseRelativePath(path: string, caseDir: string): string {
  const p = toSlashes(path);
  const prefix = `${trimEnd(toSlashes(caseDir))}/`;
  return caseDir && p.startsWith(prefix) ? p.slice(prefix.length) : p;
}

export function absoluteCasePath(path: string, caseDir: string): string {
  const p = toSlashes(path);
  if (isAbsolutePath(p)) return p;
  return caseDir ? `${trimEnd(caseDir)}/${p}` : p;
}

export interface FileLocation {
  originFilepath?: unknown;
  inCaseFileName?: unknown;
}

/** Where a file is used: its in-case copy when the case copies videos and has one, else its origin. */
export function effectivePath(file: FileLocation, copyVideos: boolean, caseDir: string): string {
  const inCase = typeof file.inCaseFileName === 'string' ? file.inCaseFileName : '';
  if (copyVideos && caseDir && inCase) return `${trimEnd(caseDir)}/${FOLDERS.videos}/${inCase}`;
  return typeof file.originFilepath === 'string' ? file.originFilepath : '';
}

const sub = (dir: string, name: string) => (dir ? `${trimEnd(dir)}/${name}` : '');

export const rawDirOf = (screenshotDir: string) => sub(screenshotDir, FOLDERS.raw);
export const thumbsDirOf = (screenshotDir: string) => sub(screenshotDir, FOLDERS.thumbs);
export const transcodeCacheDirOf = (workDir: string) => sub(workDir, FOLDERS.transcoded);

export function projectDirsFor(workDir: string): { screenshotDir: string; outDir: string } {
  const w = trimEnd(workDir);
  return { screenshotDir: `${w}/${FOLDERS.shots}`, outDir: `${w}/${FOLDERS.output}` };
}

export function lastComponent(path: string): string {
  const parts = toSlashes(path).split('/');
  return parts[parts.length - 1] ?? '';
}

export function stemOf(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}
