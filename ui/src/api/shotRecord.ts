// A new shot record, as `shot_upsert` takes it: the core gives it its id; fields the capture does
// not know yet (video name, voice, layout, watermarks) start empty.
import type { Shot } from './records';

export interface NewShot {
  fileId: number;
  relPath: string;
  thumbRelPath: string | null;
  name: string;
  timeSecs: number | null;
  /** The shot's place on the project's timeline (0 until the core reckons it). */
  logicalTime?: number;
  videoId?: string;
}

export function newShotRecord(shot: NewShot, now: number = Date.now()): Shot {
  return {
    id: 0,
    fileId: shot.fileId,
    relPath: shot.relPath,
    thumbRelPath: shot.thumbRelPath,
    name: shot.name,
    timeSecs: shot.timeSecs,
    featured: 0,
    focusPurpose: '',
    focusNote: '',
    videoName: '',
    logicalTime: shot.logicalTime ?? 0,
    videoId: shot.videoId ?? '',
    voiceRelPath: null,
    voiceMs: null,
    layout: null,
    wmFixed: null,
    wmApplied: null,
    createdMs: now,
    updatedMs: now,
  };
}
