// The start-up step of the case library, run once per page load before the list is shown: older
// remembered-case keys are taken over, the library folder is checked, and the case remembered
// from the last run is reopened when the library still lists it.
import { errorMessage } from '../../api/appError';
import { t } from '../../i18n/translate';
import { isPlainObject, readJson, readKey, removeKey, writeJson } from '../../platform/localStore';
import { openCase, readCurrent } from '../../stores/caseStore';
import { lastComponent } from './naming';
import { checkLibraryRoot } from './root';
import { scanLibrary } from './scan';

const LEGACY_CASES = 'qorvex.cases';
const LEGACY_ACTIVE_DIR = 'qorvex.activeCaseDir';

function remember(dir: string): void {
  if (!readCurrent().caseDir) writeJson('qorvex.current', { ...readCurrent(), caseDir: dir });
}

/** Takes over the remembered case of the older keys (when none is remembered) and removes them. */
export function migrateLegacyKeys(): void {
  const legacy = readJson(LEGACY_CASES);
  if (readKey(LEGACY_CASES) !== null) {
    if (isPlainObject(legacy) && Array.isArray(legacy.cases)) {
      const active = (legacy.cases as unknown[]).find(
        (c) => isPlainObject(c) && c.id === legacy.activeCaseId && typeof c.dir === 'string' && c.dir !== '',
      ) as { dir: string } | undefined;
      if (active) remember(active.dir);
    }
    removeKey(LEGACY_CASES);
  }
  const activeDir = readKey(LEGACY_ACTIVE_DIR);
  if (activeDir !== null) {
    if (activeDir.trim()) remember(activeDir);
    removeKey(LEGACY_ACTIVE_DIR);
  }
}

export async function bootCaseLibrary(): Promise<{ ready: true; warning?: string }> {
  migrateLegacyKeys();
  let warning = (await checkLibraryRoot()) ?? undefined;
  const remembered = readCurrent().caseDir.replace(/\\/g, '/');
  if (!remembered) return { ready: true, warning };
  let listed = false;
  try {
    listed = (await scanLibrary()).some((e) => e.dir === remembered);
  } catch (e) {
    console.error('[case] 扫描案件仓库失败', e);
  }
  if (!listed) return { ready: true, warning };
  try {
    await openCase(remembered);
  } catch (e) {
    console.error('[case] 自动打开上次案件失败，已跳过:', e);
    const failed = t('casemsg.open.failed', { name: lastComponent(remembered), detail: errorMessage(e) });
    warning = warning ? t('casemsg.warning.join', { first: warning, second: failed }) : failed;
  }
  return { ready: true, warning };
}
