// Missing-shot recovery: the shots of a project whose image file is gone from the raw folder,
// re-made from their source video (the core grabs the frame at the shot's time and moves it into
// place under the shot's name), or removed as records.
import { api } from '../../../api/commands';
import { errorMessage } from '../../../api/appError';
import { t } from '../../../i18n/translate';
import { caseRelativePath, rawDir, type ProjectView } from '../../../stores/caseStore';
import { sourceFileOf } from './sourceFile';

export interface MissingShot {
  id: number;
  fileId: number | null;
  name: string;
  timeSecs: number | null;
}

/** The rows of `shots_meta` whose file does not exist. */
export async function listMissingShots(projectId: string): Promise<MissingShot[]> {
  const rows = await api.shotsMeta(projectId);
  return rows
    .filter((r) => !r.fileExists)
    .map((r) => ({ id: r.id, fileId: r.fileId, name: r.name, timeSecs: r.timeSecs }));
}

export interface RecoverOutcome {
  ok: number;
  failures: string[];
}

/** Re-makes each missing shot's image in list order; one shot's failure never stops the others. */
export async function recaptureShots(missing: MissingShot[], project: ProjectView): Promise<RecoverOutcome> {
  const dir = rawDir(project);
  const out: RecoverOutcome = { ok: 0, failures: [] };
  for (const shot of missing) {
    if (shot.timeSecs === null) {
      out.failures.push(t('assemble.fail.no.time', { name: shot.name }));
      continue;
    }
    const source = sourceFileOf(shot, project);
    if (!source) {
      out.failures.push(t('assemble.fail.no.video', { name: shot.name }));
      continue;
    }
    if (source.video.kind === 'images') {
      out.failures.push(t('assemble.fail.image.set', { name: shot.name }));
      continue;
    }
    try {
      const frame = String(await api.videoFramePath(source.path, shot.timeSecs, null));
      await api.saveScreenshot(dir, shot.name, frame);
      out.ok += 1;
    } catch (e) {
      out.failures.push(`${shot.name}: ${errorMessage(e)}`);
    }
  }
  return out;
}

/** The message of a re-capture and the notice to show (the summary when any shot failed). */
export function recoverMessages(outcome: RecoverOutcome): { message: string; notice: string } {
  const message =
    outcome.ok > 0 ? t('assemble.notice.recover.done', { count: outcome.ok }) : t('assemble.notice.recover.failed');
  const notice =
    outcome.failures.length > 0
      ? t('assemble.notice.recover.summary', {
          ok: outcome.ok,
          failed: outcome.failures.length,
          detail: outcome.failures.join('；'),
        })
      : message;
  return { message, notice };
}

/** Removes a missing shot's record by the case-relative path of "{raw folder}/{name}". */
export async function removeMissingShot(shot: MissingShot, project: ProjectView): Promise<void> {
  const rel = caseRelativePath(`${rawDir(project)}/${shot.name}`);
  const imageSet = await api.shotRemoveImageSet(rel).then(
    (v) => v === true,
    () => false,
  );
  if (!imageSet) await api.shotRemove(rel);
}
