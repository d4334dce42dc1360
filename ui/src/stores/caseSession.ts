// Opening and closing the one case of the page. `openCase` always closes the core's case first
// and waits for every pending write; unloading forgets the case, its tags and the remembered
// case; on page unload or window close the case is flushed and closed.
import { api } from '../api/commands';
import { ignoreFailure } from '../api/ignoreFailure';
import type { CaseInfo, CaseSnapshot } from '../api/records';
import { onWindowClosing } from '../platform/windowClosing';
import { readSettings } from '../settings/settings';
import { demoBlocked, isPresenting } from '../shell/presentation';
import { bindOpenCase } from './caseNaming';
import { patchCaseInfo } from './caseNotes';
import { NO_CASE, loadedModel } from './caseModel';
import { broadcast, caseStore, flushWrites, saveLoop } from './caseState';
import { readCurrent, writeCurrent } from './currentCase';
import { resetTagStore } from './tagStore';

const ACCESS_DENIED = /拒绝访问|access is denied|os error 5/i;
const ACCESS_HINT =
  '可能原因：Windows「受控文件夹访问」阻止了本程序写入 Documents 下的案件目录。\n' +
  '处理办法：安全中心 → 病毒和威胁防护 → 勒索软件防护 → 受控文件夹访问 → 允许应用通过，把「Vellicor」加入允许列表；或把案件仓库移到不受保护的目录（如 D:\\Vellicor-案件仓库）。';

bindOpenCase(() => caseStore.get().open?.caseInfo ?? null);

export async function openCase(dir: string): Promise<CaseSnapshot> {
  await flushWrites();
  await ignoreFailure(api.caseClose(), 'no case may be open yet');
  const path = dir.replace(/\\/g, '/');
  let snapshot: CaseSnapshot;
  try {
    snapshot = await api.caseOpen(path);
  } catch (e) {
    const text = String(e);
    if (ACCESS_DENIED.test(text)) throw new Error(`${text}\n\n${ACCESS_HINT}`);
    throw e;
  }
  writeCurrent({ caseDir: path });
  const model = loadedModel(snapshot, path, readCurrent());
  writeCurrent({ projectId: model.currentId });
  saveLoop.clearDirty();
  caseStore.set(model);
  broadcast();
  return snapshot;
}

export async function openNewCase(name: string | undefined, dir: string): Promise<CaseSnapshot> {
  if (isPresenting()) throw demoBlocked();
  const snapshot = await openCase(dir);
  const settings = readSettings();
  const patch: Partial<CaseInfo> = {};
  if (name && name !== snapshot.case.name) patch.name = name;
  if (settings.lawFirm) patch.lawFirm = settings.lawFirm;
  if (settings.lawyer) patch.lawyer = settings.lawyer;
  if (Object.keys(patch).length > 0) {
    patchCaseInfo(patch);
    await flushWrites();
  }
  return snapshot;
}

export async function unloadCase(): Promise<void> {
  try {
    await flushWrites();
  } catch (e) {
    console.error('[case] 卸载前 flush 失败（案件可能已被外部删除）', e);
  }
  await ignoreFailure(api.caseClose(), 'the case may already be closed or gone');
  caseStore.set(NO_CASE);
  resetTagStore();
  writeCurrent({ caseDir: '', projectId: '' });
  broadcast();
}

export async function closeCase(): Promise<void> {
  await unloadCase();
  writeCurrent({ caseDir: '', projectId: '' });
  broadcast();
}

/** On page unload start flushing and closing (the page does not wait); on window close the shell waits. */
export function installUnloadClose(): void {
  const close = () =>
    ignoreFailure(
      ignoreFailure(flushWrites(), 'the case closes even when a write failed').then(() => api.caseClose()),
      'the page is going away',
    );
  window.addEventListener('beforeunload', () => {
    void close();
    caseStore.set(NO_CASE);
  });
  onWindowClosing(close);
}
