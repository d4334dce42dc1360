// The file id a shot record names for a video file: the project's record of the file, else a file
// of the video with the same name stem, else the core's answer; found ids are kept for the
// player's life.
import { api } from '../../../api/commands';
import type { VideoView } from '../../../stores/caseStore';
import { fileStem } from './shotNaming';

export class FileIdLookup {
  private readonly found = new Map<string, number>();

  async of(video: VideoView | null, path: string): Promise<number | null> {
    const direct = video?.fileIds[path];
    if (direct) return direct;
    const cached = this.found.get(path);
    if (cached) return cached;
    const stem = fileStem(path);
    const byStem = Object.entries(video?.fileIds ?? {}).find(([p, id]) => fileStem(p) === stem && id > 0);
    if (byStem) {
      this.found.set(path, byStem[1]);
      return byStem[1];
    }
    const asked = await api.videoFileIdByPath(path).then(
      (v) => (typeof v === 'number' && v > 0 ? v : null),
      () => null,
    );
    if (asked) this.found.set(path, asked);
    return asked;
  }
}
