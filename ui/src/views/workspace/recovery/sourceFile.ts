// The source file of a shot in the current project: the file whose id is the shot's file id, else
// the first file (in video and file order) whose name without extension is the part of the shot's
// name before the first "@".
import type { ProjectView, VideoView } from '../../../stores/caseStore';
import { lastComponent, stemOf } from '../../../stores/casePaths';

export interface ShotSource {
  path: string;
  video: VideoView;
}

export function sourceFileOf(shot: { fileId?: unknown; name: string }, project: ProjectView): ShotSource | null {
  const fileId = Number(shot.fileId);
  if (Number.isFinite(fileId)) {
    for (const video of project.videos) {
      const path = video.files.find((f) => video.fileIds[f] === fileId);
      if (path) return { path, video };
    }
  }
  const at = shot.name.indexOf('@');
  const stem = at >= 0 ? shot.name.slice(0, at) : shot.name;
  for (const video of project.videos) {
    const path = video.files.find((f) => stemOf(lastComponent(f)) === stem);
    if (path) return { path, video };
  }
  return null;
}
