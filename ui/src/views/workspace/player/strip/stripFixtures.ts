// Test data of the strip: a one-file video "clip" (file id 7), its shots by time, and a playback.
import type { Shot } from '../../../../api/records';
import { newShotRecord } from '../../../../api/shotRecord';
import type { VideoView } from '../../../../stores/projectView';
import type { StripPlayback } from './stripModel';

export const video = (over: Partial<VideoView> = {}): VideoView => ({
  id: 'v1',
  kind: 'video',
  path: '/m/clip.mp4',
  name: 'clip',
  files: ['/m/clip.mp4'],
  filesMeta: {},
  fileIds: { '/m/clip.mp4': 7 },
  position: 0,
  addedMs: 0,
  done: false,
  ...over,
});

/** The stored shot `id` of the clip at `time` seconds, with its picture and thumbnail. */
export const shot = (id: number, time: number, over: Partial<Shot> = {}): Shot => {
  const name = `clip@${time.toFixed(2)}.png`;
  const record = newShotRecord(
    {
      fileId: 7,
      relPath: `p/shots/raw/${name}`,
      thumbRelPath: `p/shots/.thumbs/${name}`,
      name,
      timeSecs: time,
      videoId: 'v1',
    },
    1,
  );
  return { ...record, id, updatedMs: 2, ...over };
};

export const playback = (over: Partial<StripPlayback> = {}): StripPlayback => ({
  projectId: 'p1',
  video: video(),
  currentFilePath: '/m/clip.mp4',
  logicalTime: 0,
  imageSet: false,
  fileOffsets: new Map(),
  ...over,
});
