// Facts of source files read through the core: the probe's metadata in the form the case store
// keeps, and the files' creation times.
import { api } from '../../../api/commands';
import type { VideoMeta } from '../../../api/records';
import type { FileMeta } from '../../../stores/caseStore';

/** The probe's answer as file metadata (with the embedded location when asked for). */
export function metaOfProbe(r: VideoMeta, withLocation = false): FileMeta {
  const meta: FileMeta = {
    creationTime: r.creationTime ?? '',
    modifiedMs: r.modifiedMs,
    sizeBytes: r.sizeBytes,
    duration: r.duration,
    bitrate: r.bitrate,
    width: r.width,
    height: r.height,
    codec: r.codec,
    audioChannels: r.audioChannels,
  };
  if (withLocation) meta.embeddedLocation = r.embeddedLocation ?? '';
  return meta;
}

/** The probed metadata of a file, or null when the probe fails. */
export async function probeFile(path: string, withLocation = false): Promise<FileMeta | null> {
  try {
    return metaOfProbe(await api.videoMeta(path, null), withLocation);
  } catch {
    return null;
  }
}

export interface FileTimes {
  createdMs: number | null;
  modifiedMs: number | null;
}

/** The creation and modification times of files; a failure answers an empty map. */
export async function readFileTimes(paths: string[]): Promise<Record<string, FileTimes>> {
  if (paths.length === 0) return {};
  try {
    return await api.fileTimes(paths);
  } catch {
    return {};
  }
}

/** Whether each path exists, asked in groups of 50. */
export async function missingPaths(paths: string[]): Promise<Set<string>> {
  const missing = new Set<string>();
  for (let i = 0; i < paths.length; i += 50) {
    const group = paths.slice(i, i + 50);
    const found = await Promise.all(
      group.map((p) =>
        api.fileExists(p).then(
          (v) => v === true,
          () => true,
        ),
      ),
    );
    group.forEach((p, j) => !found[j] && missing.add(p));
  }
  return missing;
}
