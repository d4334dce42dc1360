// What the case library does with a case or a folder the user chose: create, import (copy or
// move), archive (whole, with videos, or case data only), reveal for deletion, and change the
// library folder. Each answers the notice to show; dialogs and pickers stay with the view.
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import { emitPageEvent, PAGE_EVENTS } from '../../events/pageEvents';
import { currentLanguage, t } from '../../i18n/translate';
import { updateSettings } from '../../settings/settings';
import { ensureProject, flushWrites, openCaseDir, openNewCase } from '../../stores/caseStore';
import { resetCaseNamingDefaults } from '../../stores/caseNaming';
import { CASE_SIZE, formatBytes } from '../../format/bytes';
import { caseFolderName, freeFolderPath, joinPath, lastComponent, type CaseEntry } from './naming';
import { libraryRoot } from './root';

export type Outcome = { ok: true; text: string } | { ok: false; text: string };

const exists = async (path: string) => (await api.fileExists(path)) === true;
const copied = (reply: unknown) => Number((reply as { files?: unknown } | null)?.files) || 0;

/** Creates and opens a case in a folder named after it; `defaultName` stands in for an unusable name. */
export async function createCase(name: string, defaultName: string): Promise<Outcome> {
  try {
    const folder = caseFolderName(name, caseFolderName(defaultName, 'Case'));
    await openNewCase(name.trim(), joinPath(await libraryRoot(), folder));
    await resetCaseNamingDefaults(currentLanguage());
    await ensureProject();
    return { ok: true, text: t('cases.created', { name: name.trim() }) };
  } catch (e) {
    return { ok: false, text: t('cases.create.failed', { detail: errorMessage(e) }) };
  }
}

/**
 * Brings a case folder into the library: it must be a case, and no case of that name may be in
 * the library yet (checked before anything is copied). A move removes the source after the copy.
 */
export async function importCase(source: string, mode: 'copy' | 'move'): Promise<Outcome> {
  const name = lastComponent(source);
  try {
    try {
      await api.caseValidate(source);
    } catch (e) {
      return { ok: false, text: t('cases.import.invalid', { name, detail: errorMessage(e) }) };
    }
    const target = joinPath(await libraryRoot(), name);
    if (await exists(target)) return { ok: false, text: t('cases.import.duplicate', { name }) };
    const files = copied(await api.copyDirRecursive(source, target));
    const fixed = Number(await api.caseFixVideoPaths(target, true).catch(() => 0)) || 0;
    const suffix = fixed > 0 ? ` ${t('cases.import.fixedpaths', { count: fixed })}` : '';
    if (mode === 'copy') return { ok: true, text: t('cases.import.copied', { name, count: files }) + suffix };
    try {
      await api.removeDir(source);
      return { ok: true, text: t('cases.import.moved', { name, count: files }) + suffix };
    } catch {
      return { ok: true, text: t('cases.import.deletefailed', { name, count: files }) + suffix };
    }
  } catch (e) {
    return { ok: false, text: t('cases.import.failed', { detail: errorMessage(e) }) };
  } finally {
    emitPageEvent(PAGE_EVENTS.cases);
  }
}

/** Whether the case already holds its videos (then it is archived whole, without asking). */
export async function caseHoldsVideos(entry: CaseEntry): Promise<boolean> {
  return (await api.caseCopySetting(entry.dir).catch(() => false)) === true;
}

export type ArchiveMode = 'complete' | 'videos' | 'files';

/** Copies the case into a free folder named after it inside the chosen folder. */
export async function archiveCase(entry: CaseEntry, mode: ArchiveMode, picked: string): Promise<Outcome> {
  const name = entry.name || lastComponent(entry.dir);
  try {
    if (entry.dir === openCaseDir()) await flushWrites();
    const dest = await freeFolderPath(joinPath(picked, caseFolderName(name, lastComponent(entry.dir))), exists);
    if (mode === 'videos') {
      const r = (await api.archiveCaseWithVideos(entry.dir, dest, false)) as {
        videoCount?: number;
        videoBytes?: number;
      } | null;
      return {
        ok: true,
        text: t('cases.export.done.videos', {
          name,
          count: r?.videoCount ?? 0,
          size: formatBytes(r?.videoBytes ?? 0, CASE_SIZE),
          dest,
        }),
      };
    }
    const files = copied(await api.copyDirRecursive(entry.dir, dest));
    return {
      ok: true,
      text: t(mode === 'complete' ? 'cases.export.done.complete' : 'cases.export.done.files', {
        name,
        dest,
        count: files,
      }),
    };
  } catch (e) {
    return { ok: false, text: errorMessage(e) };
  }
}

/** Shows the case folder in the file manager, where the user deletes it; the page deletes nothing. */
export async function revealForDeletion(entry: CaseEntry): Promise<Outcome> {
  try {
    await api.openInFolder(entry.dir);
    return { ok: true, text: t('cases.delete.located', { name: entry.name || lastComponent(entry.dir) }) };
  } catch (e) {
    return { ok: false, text: errorMessage(e) };
  }
}

export function changeLibraryRoot(picked: string): Outcome {
  try {
    updateSettings({ caseRoot: picked });
    emitPageEvent(PAGE_EVENTS.cases);
    return { ok: true, text: t('cases.root.changed', { path: picked }) };
  } catch (e) {
    return { ok: false, text: t('cases.root.failed', { detail: errorMessage(e) }) };
  }
}
