// The toolbox's effects shared by its tools: the Word-document file dialogs, the save dialog, the
// busy mark held while a run's commands work, and the output-folder memory.
import { api } from '../../api/commands';
import { ignoreFailure } from '../../api/ignoreFailure';
import { t } from '../../i18n/translate';
import { shell } from '../../platform/shell';
import { registerBackgroundTask } from '../../shell/navGuard';
import { hasDocxEnding, parentDir } from './toolboxLogic';

export const docxFilter = () => ({ name: t('toolbox.filter.docx'), extensions: ['docx'] });

/** True when the path ends with ".docx" and names a file; a failed check counts as false. */
export async function isDocxFile(path: string): Promise<boolean> {
  if (!hasDocxEnding(path)) return false;
  try {
    return await api.isFile(path);
  } catch {
    return false;
  }
}

/** The paths that pass `isDocxFile`, in order. */
export async function keepDocxFiles(paths: readonly string[]): Promise<string[]> {
  const kept: string[] = [];
  for (const p of paths) if (await isDocxFile(p)) kept.push(p);
  return kept;
}

const answersOf = (answer: string | string[] | null): string[] =>
  (Array.isArray(answer) ? answer : answer ? [answer] : []).filter((p) => typeof p === 'string' && p !== '');

/** One chosen Word document, or null when the dialog was cancelled. */
export async function pickDocx(): Promise<string | null> {
  return answersOf(await shell.openDialog({ multiple: false, filters: [docxFilter()] }))[0] ?? null;
}

/** The chosen Word documents (empty when cancelled). */
export async function pickDocxMany(): Promise<string[]> {
  return answersOf(await shell.openDialog({ multiple: true, filters: [docxFilter()] }));
}

/** The save dialog for a Word document proposed at `defaultPath`; null when cancelled. */
export async function saveDocxAs(defaultPath: string): Promise<string | null> {
  const answer = await shell.saveDialog({ defaultPath, filters: [docxFilter()] });
  return typeof answer === 'string' && answer !== '' ? answer : null;
}

/** Remembers the folder of a saved result; a failure is of no consequence. */
export function rememberOutputOf(savedPath: string): void {
  void ignoreFailure(api.rememberOutputDir(parentDir(savedPath)), 'the next dialog proposes another folder');
}

export function rememberOutputFolder(folder: string): void {
  void ignoreFailure(api.rememberOutputDir(folder), 'the next dialog proposes another folder');
}

/** Runs `work` with the busy mark registered with the navigation guard, released however it ends. */
export async function withBusyMark<T>(work: () => Promise<T>): Promise<T> {
  const release = registerBackgroundTask();
  try {
    return await work();
  } finally {
    release();
  }
}

/** The text of a failure on a tool's error line. */
export { errorMessage as failureText } from '../../api/appError';
