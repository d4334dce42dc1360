// The order of the pictures of a rule export: shots grouped by the video of their source file (in
// the project's video order, orphans after all groups in metadata order), then sorted within each
// group by the sort mode. The point key is the file's index within its video times 10^12 plus the
// screenshot point, so every shot of a video's second file follows all shots of its first file.
import type { VideoView } from '../../../stores/caseStore';
import type { SortMode } from './ruleSettings';

export interface OrderedShot {
  fileId: number | null;
  name: string;
  timeSecs: number | null;
}

interface FilePlace {
  videoId: string;
  seq: number;
}

/** The files of a video: its file list, or its path when it has none. */
export const filesOfVideo = (v: VideoView): string[] => (v.files.length > 0 ? v.files : v.path ? [v.path] : []);

function fileMap(videos: VideoView[]): Map<number, FilePlace> {
  const map = new Map<number, FilePlace>();
  for (const v of videos) {
    filesOfVideo(v).forEach((file, seq) => {
      const id = v.fileIds[file];
      if (typeof id === 'number') map.set(id, { videoId: v.id, seq });
    });
  }
  return map;
}

function comparator<R extends OrderedShot>(mode: SortMode, places: Map<number, FilePlace>) {
  const key = (r: R) => {
    const place = r.fileId === null ? undefined : places.get(r.fileId);
    return place ? place.seq * 1e12 + (r.timeSecs ?? 0) : Infinity;
  };
  switch (mode) {
    case 'nameAsc':
      return (a: R, b: R) => a.name.localeCompare(b.name);
    case 'nameDesc':
      return (a: R, b: R) => b.name.localeCompare(a.name);
    case 'pointDesc':
      return (a: R, b: R) => {
        const ka = key(a);
        const kb = key(b);
        if (ka === kb) return 0;
        if (ka === Infinity) return 1;
        if (kb === Infinity) return -1;
        return kb - ka;
      };
    default:
      return (a: R, b: R) => {
        const ka = key(a);
        const kb = key(b);
        return ka === kb ? 0 : ka < kb ? -1 : 1;
      };
  }
}

/** The rows in document order (a stable sort: equal keys keep the metadata order). */
export function orderShots<R extends OrderedShot>(rows: readonly R[], videos: VideoView[], mode: SortMode): R[] {
  const places = fileMap(videos);
  const groups = new Map<string, R[]>(videos.map((v) => [v.id, []]));
  const orphans: R[] = [];
  for (const r of rows) {
    const place = r.fileId === null ? undefined : places.get(r.fileId);
    const group = place ? groups.get(place.videoId) : undefined;
    (group ?? orphans).push(r);
  }
  const compare = comparator<R>(mode, places);
  return [...groups.values(), orphans].flatMap((g) => g.sort(compare));
}
