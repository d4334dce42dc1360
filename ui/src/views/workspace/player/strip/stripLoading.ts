// The strip's work with the core around loading: the tag state, reading the shots of a video, and the follow-ups
// of a load that may change them (repairing foreign relative paths, asking for missing thumbnails,
// making the shots of an image set). Each follow-up runs once per video for one player; the caller
// reads the strip again when one answers that something changed.
import { api } from '../../../../api/commands';
import { ignoreFailure } from '../../../../api/ignoreFailure';
import type { Shot } from '../../../../api/records';
import { newShotRecord } from '../../../../api/shotRecord';
import { isPresenting } from '../../../../shell/presentation';
import { caseRelativePath, openCaseDir } from '../../../../stores/caseStore';
import { loadTagLinks, loadTags, setTagProject } from '../../../../stores/tagStore';
import { lastComponent } from '../../../../stores/casePaths';
import type { VideoView } from '../../../../stores/projectView';
import { needsPathRepair, type StripEntry } from './stripEntries';
import { presetMap } from './stripTags';

/**
 * Reads the tags of the case and the project's tag links into the tag store, and hands over the
 * preset categories of the project's videos when they arrive; failures leave what is there.
 */
export async function loadTagState(
  projectId: string,
  onPresets: (presets: Map<string, number[]>) => void,
): Promise<void> {
  setTagProject(projectId);
  await Promise.all([
    ignoreFailure(loadTags(openCaseDir()), 'the strip shows the tags it has'),
    ignoreFailure(loadTagLinks([projectId]), 'the strip shows the tag links it has'),
    ignoreFailure(
      api.videoCategories(projectId).then((pairs) => onPresets(presetMap(pairs))),
      'without its presets the video locks no tag',
    ),
  ]);
}

/** The shots of a video; a failure reads as none. */
export async function listShots(videoId: string): Promise<Shot[]> {
  try {
    return await api.shotsListVideo(videoId);
  } catch {
    return [];
  }
}

const changedAny = (n: number) => n > 0;

/** Asks the core to repair the video's relative paths; answers whether any changed (a failure: no). */
export const repairPaths = (videoId: string) => api.shotRepairRelPaths(videoId).then(changedAny, () => false);

/** Asks the core for the project's missing thumbnails; answers whether any was made (a failure: no). */
export const backfillThumbs = (projectId: string) => api.shotsBackfillThumbs(projectId).then(changedAny, () => false);

/** Makes one shot per image of an image set that has none; answers whether any was made. */
export async function makeImageSetShots(video: VideoView): Promise<boolean> {
  let made = false;
  for (const [index, path] of video.files.entries()) {
    let fileId: number | null = video.fileIds[path] ?? null;
    if (!fileId)
      fileId = await api.videoFileIdByPath(path).then(
        (v) => (v !== null && v > 0 ? v : null),
        () => null,
      );
    if (!fileId) continue;
    const shot = newShotRecord({
      fileId,
      relPath: caseRelativePath(path),
      thumbRelPath: null,
      name: lastComponent(path),
      timeSecs: index,
      logicalTime: index,
      videoId: video.id,
    });
    try {
      await api.shotUpsert(shot);
      made = true;
    } catch (e) {
      console.warn('[imgset] 补建截图失败', e);
    }
  }
  return made;
}

export interface LoadedVideo {
  video: VideoView;
  projectId: string;
  imageSet: boolean;
  shots: Shot[];
  entries: StripEntry[];
}

/** The follow-ups of loads for one player: each kind runs at most once per video. */
export function createFollowUps() {
  const repaired = new Set<string>();
  const backfilled = new Set<string>();
  const imageSetsTried = new Set<string>();

  /** Runs what the load calls for; answers whether the strip must be read again. */
  return async function afterLoad({ video, projectId, imageSet, shots, entries }: LoadedVideo): Promise<boolean> {
    if (imageSet && video.id && shots.length === 0 && !imageSetsTried.has(video.id) && !isPresenting()) {
      imageSetsTried.add(video.id);
      if (await repairPaths(video.id)) return true;
      return makeImageSetShots(video);
    }
    if (video.id && !repaired.has(video.id) && shots.some((s) => needsPathRepair(s.relPath))) {
      repaired.add(video.id);
      if (await repairPaths(video.id)) return true;
    }
    if (video.id && !backfilled.has(video.id) && entries.some((e) => e.id > 0 && !e.thumbUrl)) {
      backfilled.add(video.id);
      if (await backfillThumbs(projectId)) return true;
    }
    return false;
  };
}
