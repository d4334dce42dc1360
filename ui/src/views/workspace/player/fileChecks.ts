// Background checks of the player's files: which files of the project are missing (asked in
// groups of 50, a failure counting as missing) and the durations of files that have none stored
// (probed one at a time, each file at most once at a time).
import { api } from '../../../api/commands';
import type { FileMeta, VideoView } from '../../../stores/caseStore';

export const EXISTS_GROUP = 50;

export async function missingFiles(paths: string[]): Promise<Set<string>> {
  const missing = new Set<string>();
  for (let i = 0; i < paths.length; i += EXISTS_GROUP) {
    const group = paths.slice(i, i + EXISTS_GROUP);
    const answers = await Promise.all(
      group.map((p) =>
        api.fileExists(p).then(
          (v) => v === true,
          () => false,
        ),
      ),
    );
    group.forEach((p, j) => !answers[j] && missing.add(p));
  }
  return missing;
}

const META_KEYS = [
  'creationTime',
  'modifiedMs',
  'sizeBytes',
  'duration',
  'bitrate',
  'width',
  'height',
  'codec',
] as const;
const probing = new Set<string>();

/** Probes the files of the video without a positive duration and hands over each useful answer. */
export async function probeDurations(
  video: VideoView,
  store: (path: string, meta: FileMeta) => Promise<unknown>,
): Promise<void> {
  for (const path of video.files) {
    const d = video.filesMeta[path]?.duration;
    if ((typeof d === 'number' && d > 0) || probing.has(path)) continue;
    probing.add(path);
    try {
      const meta = await api.videoMeta(path, null);
      if (meta.duration !== null && meta.duration > 0) {
        const picked = Object.fromEntries(
          META_KEYS.filter((k) => meta[k] !== null && meta[k] !== undefined).map((k) => [k, meta[k]]),
        );
        await store(path, picked as FileMeta);
      }
    } catch {
      // A file that cannot be probed keeps an unknown duration.
    } finally {
      probing.delete(path);
    }
  }
}
