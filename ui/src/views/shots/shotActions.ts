// Actions on one shot shared by the workspace tabs: deleting it (file and record) and opening it
// in the viewer window.
import { api } from '../../api/commands';
import type { Shot } from '../../api/records';
import { ignoreFailure } from '../../api/ignoreFailure';
import { emitPageEvent, PAGE_EVENTS } from '../../events/pageEvents';
import { t } from '../../i18n/translate';
import { writeJson } from '../../platform/localStore';
import { demoBlocked, isPresenting } from '../../shell/presentation';
import { forgetRemovedFile } from '../../stores/caseStore';

export const VIEWER_TARGET_KEY = 'qorvex.viewer.target';

/**
 * Removes the shot's image file and its record (the image-set form first, else the plain one) and
 * announces `qorvex:shots`; an image-set picture also leaves its set in the case store. The single steps' failures are swallowed; only presentation mode
 * refuses. Answers which record form was removed.
 */
export async function deleteShot(absolutePath: string, relPath: string): Promise<'image-set' | 'normal'> {
  if (isPresenting()) throw demoBlocked();
  await ignoreFailure(api.removeFile(absolutePath), 'the picture may already be gone');
  const imageSet = await api.shotRemoveImageSet(relPath).then(
    (v) => v === true,
    () => false,
  );
  if (imageSet) forgetRemovedFile(absolutePath);
  else await ignoreFailure(api.shotRemove(relPath), 'the record may already be gone');
  emitPageEvent(PAGE_EVENTS.shots);
  return imageSet ? 'image-set' : 'normal';
}

/**
 * Hands the target to the viewer window through local storage and the core, then opens it. The
 * shot's record, when the caller has it, goes along so that the viewer can show the picture
 * before it has read the material's list.
 */
export async function openShotViewer(projectId: string, shotId: number, shot?: Shot): Promise<void> {
  writeJson(VIEWER_TARGET_KEY, shot?.id === shotId ? { projectId, shotId, shot } : { projectId, shotId });
  await api.openViewerWindow(projectId, shotId, t('viewer.window.title'));
}
