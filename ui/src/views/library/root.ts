// The case library folder: the `caseRoot` setting, else the Chinese default folder in Documents
// when it exists, else the fallback chosen earlier in this page life, else the default folder for
// the interface language, created on first use. A permission failure creating the default folder
// moves the library, for the rest of the page life, to a folder in the home directory and keeps a
// warning for the list page.
import { api } from '../../api/commands';
import { reportDiagnostic } from '../../api/diagnostics';
import { currentLanguage, t } from '../../i18n/translate';
import { shell } from '../../platform/shell';
import { readSettings } from '../../settings/settings';
import { joinPath, lastComponent } from './naming';

export const LIBRARY_NAME_ZH = 'Vellicor-案件仓库';
export const LIBRARY_NAME_EN = 'Evidence-Library';

const PERMISSION_LIKE = /拒绝访问|access is denied|os error 5|permission/i;

let fallback: string | null = null;
let fallbackWarning: string | null = null;
const created = new Set<string>();

/** Forgets the page-life memory (tests). */
export function resetLibraryMemory(): void {
  fallback = null;
  fallbackWarning = null;
  created.clear();
}

export function libraryFolderName(language: string): string {
  return language.toLowerCase().startsWith('zh') ? LIBRARY_NAME_ZH : LIBRARY_NAME_EN;
}

const slashes = (p: string) => p.replace(/\\/g, '/');
const text = (e: unknown) => (e instanceof Error ? e.message : String(e));

/** "{Documents}/{name for the language}": the default library folder. */
export async function defaultLibraryFolder(language: string): Promise<string> {
  return joinPath(slashes(await shell.documentDir()), libraryFolderName(language));
}

/** "{home}/{name for the language}", or "{parent of Documents}/Vellicor-案件仓库" without a home folder. */
export async function fallbackLibraryFolder(language: string): Promise<string | null> {
  try {
    return joinPath(slashes(await shell.homeDir()), libraryFolderName(language));
  } catch {
    try {
      const docs = slashes(await shell.documentDir()).replace(/\/+$/, '');
      const parent = docs.slice(0, docs.length - lastComponent(docs).length).replace(/\/+$/, '');
      return parent ? joinPath(parent, LIBRARY_NAME_ZH) : null;
    } catch {
      return null;
    }
  }
}

async function exists(path: string): Promise<boolean> {
  try {
    return (await api.fileExists(path)) === true;
  } catch {
    return false;
  }
}

function report(code: 'CASE_ROOT_PROBE_FAIL' | 'CASE_ROOT_CREATE_FAIL', folder: string, failure: unknown): void {
  void reportDiagnostic(code, `${folder} | ${text(failure).slice(0, 160)}`);
}

/**
 * After a permission failure: creates the fallback folder and remembers it, with its warning.
 * Answers it, or null when there is none (or when it must be created and could not be).
 */
async function switchToFallback(language: string, failed: string, mustCreate: boolean): Promise<string | null> {
  const folder = await fallbackLibraryFolder(language);
  if (!folder || folder === failed) return null;
  try {
    await api.createDir(folder);
  } catch {
    if (mustCreate) return null;
  }
  fallback = folder;
  fallbackWarning = t('casemsg.root.fallback', { path: folder });
  return folder;
}

/** The folder the library uses while no folder is chosen, as `libraryRoot` finds it, creating nothing. */
export async function defaultLibraryRoot(): Promise<string> {
  const docs = slashes(await shell.documentDir());
  const chinese = joinPath(docs, LIBRARY_NAME_ZH);
  if (await exists(chinese)) return chinese;
  return fallback ?? joinPath(docs, libraryFolderName(currentLanguage()));
}

export async function libraryRoot(): Promise<string> {
  const custom = readSettings().caseRoot.trim();
  if (custom) return slashes(custom);
  const language = currentLanguage();
  const docs = slashes(await shell.documentDir());
  const chinese = joinPath(docs, LIBRARY_NAME_ZH);
  if (await exists(chinese)) return chinese;
  if (fallback) return fallback;
  const folder = joinPath(docs, libraryFolderName(language));
  if (created.has(folder)) return folder;
  try {
    await api.createDir(folder);
    created.add(folder);
    return folder;
  } catch (e) {
    report('CASE_ROOT_PROBE_FAIL', folder, e);
    if (!PERMISSION_LIKE.test(text(e))) return folder;
    return (await switchToFallback(language, folder, false)) ?? folder;
  }
}

/** Checks that the library folder exists (creating the default one); answers a warning or null. */
export async function checkLibraryRoot(): Promise<string | null> {
  let folder: string;
  try {
    folder = await libraryRoot();
  } catch (e) {
    return t('casemsg.root.calc.failed', { detail: text(e) });
  }
  try {
    if ((await api.fileExists(folder)) === true) return null;
  } catch {
    return null;
  }
  if (readSettings().caseRoot.trim()) return t('casemsg.root.missing', { path: folder });
  try {
    await api.createDir(folder);
    return null;
  } catch (e) {
    report('CASE_ROOT_CREATE_FAIL', folder, e);
    if (PERMISSION_LIKE.test(text(e)) && (await switchToFallback(currentLanguage(), folder, true))) return null;
    return t('casemsg.root.create.failed', { path: folder, detail: text(e) });
  }
}

export function libraryFallbackWarning(): string | null {
  return fallbackWarning;
}
