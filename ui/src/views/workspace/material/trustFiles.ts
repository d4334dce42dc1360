// Trust credentials of source files: which file id a path has, and the summary of a video's
// credentials for its table cell.
import { api } from '../../../api/commands';
import type { VideoView } from '../../../stores/caseStore';

export type TrustEntry = { name: string; value: string };

/** The file id of a path: its `fileIds` entry, else the core's lookup, else the video's only file id. */
export async function fileIdOf(video: VideoView, path: string): Promise<number | null> {
  const known = video.fileIds[path];
  if (typeof known === 'number') return known;
  const found = await api.videoFileIdByPath(path).catch(() => null);
  if (found !== null) return found;
  const ids = Object.values(video.fileIds);
  return ids.length === 1 ? ids[0] : null;
}

export interface TrustSummary {
  values: string[];
  more: number;
}

/** The values of the first two distinct credential names over the files, and how many names more. */
export function trustSummary(perFile: TrustEntry[][]): TrustSummary {
  const names: string[] = [];
  const firstValue = new Map<string, string>();
  for (const entries of perFile) {
    for (const e of entries) {
      if (!names.includes(e.name)) {
        names.push(e.name);
        firstValue.set(e.name, e.value);
      }
    }
  }
  return { values: names.slice(0, 2).map((n) => firstValue.get(n) ?? ''), more: Math.max(0, names.length - 2) };
}
