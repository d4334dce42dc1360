// Adding material to the current project: single videos (each path its own video), a sequence
// (one video of several files) and an image set (copies of the images in the raw folder, each
// becoming a shot). Each flow reports its notices through `notify`; hashing runs afterwards in
// the background hash job.
import { api } from '../../../api/commands';
import { errorMessage } from '../../../api/appError';
import { ignoreFailure } from '../../../api/ignoreFailure';
import { emitPageEvent, PAGE_EVENTS } from '../../../events/pageEvents';
import { t } from '../../../i18n/translate';
import {
  addVideo,
  copyVideosIntoCase,
  currentProject,
  patchProjectLocal,
  rawDir,
  updateFilesMeta,
  type FileMeta,
  type ProjectView,
} from '../../../stores/caseStore';
import { lastComponent } from '../../../stores/casePaths';
import type { Notify } from '../../common/Notices';
import { probeFile, readFileTimes } from './fileFacts';
import { queueHashes } from './hashJob';
import { baseNameOf, sortByFileName } from './materialFiles';

/** How long the tab's notices stay, and those that answer a drop. */
export const NOTICE_MS = 5000;
export const DROP_NOTICE_MS = 6000;

const NAME_JOIN = '、';

/** Every path of the project's videos (first paths and files). */
export function projectPaths(view: ProjectView): Set<string> {
  const out = new Set<string>();
  for (const v of view.videos) {
    if (v.path) out.add(v.path);
    v.files.forEach((f) => out.add(f));
  }
  return out;
}

/** The given paths that are files; the others are named in a notice. */
export async function onlyFiles(paths: string[], notify: Notify): Promise<string[]> {
  const checks = await Promise.all(
    paths.map((p) =>
      api.isFile(p).then(
        (v) => v === true,
        () => false,
      ),
    ),
  );
  const ignored = paths.filter((_, i) => !checks[i]);
  if (ignored.length > 0)
    notify(
      'info',
      t('project_settings.notice.ignored', {
        count: ignored.length,
        names: ignored.map(lastComponent).join(NAME_JOIN),
      }),
      NOTICE_MS,
    );
  return paths.filter((_, i) => checks[i]);
}

/** Gives videos without a creation time their first file's creation (else modification) time. */
export async function fillCreationTimes(): Promise<void> {
  const view = currentProject();
  const lacking = view.videos.filter((v) => v.createdMs === undefined && v.path);
  if (lacking.length === 0) return;
  const times = await readFileTimes(lacking.map((v) => v.path));
  const meta: Record<string, FileMeta> = {};
  for (const v of lacking) {
    const ft = times[v.path];
    meta[v.path] = { fileCreatedMs: ft?.createdMs ?? ft?.modifiedMs ?? 0 };
  }
  await updateFilesMeta(meta);
  // The view's creation time lives on the video, not in the file metadata.
  const after = currentProject();
  for (const v of after.videos)
    if (v.createdMs === undefined && meta[v.path]) v.createdMs = meta[v.path].fileCreatedMs ?? 0;
  patchProjectLocal({ videos: after.videos });
}

/** Probes each path one after the other and stores what the probes answered. */
async function storeProbes(paths: string[]): Promise<void> {
  const meta: Record<string, FileMeta> = {};
  for (const p of paths) {
    const m = await probeFile(p, true);
    if (m) meta[p] = m;
  }
  await updateFilesMeta(meta);
}

/** Adds each path as its own video; answers how many were added. */
export async function addVideos(paths: string[], notify: Notify): Promise<number> {
  const files = await onlyFiles(paths, notify);
  const known = projectPaths(currentProject());
  const fresh = [...new Set(files)].filter((p) => !known.has(p));
  if (fresh.length === 0) return 0;
  let copied: { paths: string[]; filesMeta: Record<string, FileMeta> };
  try {
    copied = await copyVideosIntoCase(fresh, {});
  } catch (e) {
    notify(
      'err',
      t('project_settings.notice.add.video.failed', {
        name: fresh.map(lastComponent).join(NAME_JOIN),
        detail: errorMessage(e),
      }),
    );
    return 0;
  }
  const added: string[] = [];
  for (const [i, p] of copied.paths.entries()) {
    const name = baseNameOf(fresh[i] ?? p);
    try {
      await addVideo(name, [p], copied.filesMeta[p] ? { [p]: copied.filesMeta[p] } : {});
      added.push(p);
    } catch (e) {
      notify('err', t('project_settings.notice.add.video.failed', { name, detail: errorMessage(e) }));
    }
  }
  if (added.length === 0) return 0;
  await fillCreationTimes();
  await storeProbes(added);
  queueHashes(added);
  return added.length;
}

/** Adds one video of several files in the given order, with their probed metadata. */
export async function addSequence(
  name: string,
  paths: string[],
  probed: Record<string, FileMeta>,
  notify: Notify,
): Promise<boolean> {
  if (paths.length === 0) return false;
  try {
    const copied = await copyVideosIntoCase(paths, probed);
    await addVideo(name.trim() || baseNameOf(paths[0]), copied.paths, copied.filesMeta);
    await fillCreationTimes();
    queueHashes(copied.paths);
    return true;
  } catch (e) {
    notify('err', t('project_settings.notice.add.sequence.failed', { detail: errorMessage(e) }));
    return false;
  }
}

/** Copies images into the raw folder and adds them as one image set whose images become shots. */
export async function addImageSet(name: string, images: string[], lang: string, notify: Notify): Promise<boolean> {
  const view = currentProject();
  const dir = rawDir(view);
  if (!dir) {
    notify('err', t('project_settings.add.images.no.dir'));
    return false;
  }
  const sorted = sortByFileName(images, lang);
  const copies: string[] = [];
  const meta: Record<string, FileMeta> = {};
  try {
    await ignoreFailure(api.createDir(dir), 'the folder may exist; copying reports a real failure');
    for (const src of sorted) {
      const copy = String(await api.copyFileToDir(src, dir));
      copies.push(copy);
    }
  } catch (e) {
    console.error('[imgset] 复制到截图目录失败', e);
    notify('err', t('project_settings.add.images.copy.failed', { detail: errorMessage(e) }));
    return false;
  }
  const times = await readFileTimes(copies);
  for (const c of copies) {
    const ft = times[c];
    const created = ft?.createdMs ?? ft?.modifiedMs ?? null;
    meta[c] = {
      creationTime: created !== null ? new Date(created).toISOString() : '',
      fileCreatedMs: created,
      modifiedMs: ft?.modifiedMs ?? null,
      originFilepath: c,
      inCaseFileName: '',
    };
  }
  try {
    const result = await addVideo(name.trim() || baseNameOf(sorted[0]), copies, meta, 'images');
    const set = result.videos.find((v) => v.files.includes(copies[0]));
    if (set?.id)
      await ignoreFailure(
        api.imageSetCreateShots(set.id),
        'the player makes missing image-set shots when it opens the set',
      );
    emitPageEvent(PAGE_EVENTS.shots);
    return true;
  } catch (e) {
    notify('err', t('project_settings.add.images.copy.failed', { detail: errorMessage(e) }));
    return false;
  }
}
