// Writes the rule export's settings into the current project: the page's copy changes at once and
// one save loop sends the latest `setting` to the core, one save at a time, so that quick changes
// (a header typed letter by letter) land in order. Each save is a tracked write, so closing the
// case or the window waits for it.
import { api } from '../../../api/commands';
import { currentProject, patchProjectLocal } from '../../../stores/caseStore';
import { trackWrite } from '../../../stores/pendingWrites';
import { createSaveLoop } from '../../../stores/saveLoop';

const loop = createSaveLoop(async () => {
  const p = currentProject();
  if (p.id) await api.projectPatch(p.id, { setting: p.setting });
}, '项目设置写库失败');

/** Stores one group (`layout` or `compress`) of the project's settings. */
export function saveSettingGroup(key: 'layout' | 'compress', group: object): void {
  patchProjectLocal({ setting: { ...currentProject().setting, [key]: group } });
  loop.markDirty();
  void trackWrite(loop.drain());
}
