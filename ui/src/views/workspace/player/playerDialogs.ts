// The player's dialogs as transitions: what each answer changes in the snapshot and what it sets
// off (preparing a copy, finishing a video, removing a missing one, going to the settings). A
// transition answers null when its dialog is not the one open.
import type { ProjectView, VideoView } from '../../../stores/projectView';
import type { Prepare } from './playbackChoice';
import { nextVideo, videoOfPath } from './playerModel';
import type { PlayerDialog, PlayerSnapshot } from './playerState';

export type DialogEffect =
  | { kind: 'prepare'; path: string; opts: Prepare }
  | { kind: 'prepareAll'; preset: string }
  /** Mark the video done and start `next` (a file) from 0 when there is one. */
  | { kind: 'finish'; path: string; next: string | null }
  /** Remove the video; `clear` empties the player (it was showing it). */
  | { kind: 'remove'; path: string; clear: boolean }
  | { kind: 'gotoSettings' };

export interface DialogStep {
  patch: Partial<PlayerSnapshot>;
  effect: DialogEffect | null;
}

const closing = (effect: DialogEffect | null = null): DialogStep => ({ patch: { dialog: null }, effect });

/** The ended dialog of a video: its name and whether it is the last of the list. */
export function endedDialog(video: VideoView, project: ProjectView): PlayerDialog {
  const name = video.name || video.path.split(/[\\/]/).pop() || '';
  return { kind: 'ended', name, last: !nextVideo(project, video) };
}

export function confirmTranscode(s: PlayerSnapshot): DialogStep | null {
  const d = s.dialog;
  if (d?.kind !== 'confirm') return null;
  return closing({ kind: 'prepare', path: d.path, opts: { quiet: true, processing: 'transcode', withoutHevc: false } });
}

export function convertAfterDecodeFailure(s: PlayerSnapshot): DialogStep | null {
  const d = s.dialog;
  if (d?.kind !== 'decode') return null;
  return closing({ kind: 'prepare', path: d.path, opts: { quiet: false, processing: 'transcode', withoutHevc: true } });
}

export function fixBlackScreen(s: PlayerSnapshot, preset: string, allClips: boolean): DialogStep {
  if (allClips) return closing({ kind: 'prepareAll', preset });
  return closing({
    kind: 'prepare',
    path: s.currentPath,
    opts: { quiet: false, processing: 'transcode', withoutHevc: true, preset },
  });
}

export function confirmEnded(s: PlayerSnapshot, project: ProjectView): DialogStep {
  const video = s.video;
  if (!video) return closing();
  const next = nextVideo(project, video);
  return closing({ kind: 'finish', path: s.currentPath, next: next ? (next.files[0] ?? next.path) : null });
}

export function deleteMissing(s: PlayerSnapshot): DialogStep | null {
  const d = s.dialog;
  if (d?.kind !== 'missing') return null;
  const shown = videoOfPath(s.project, d.path);
  const wasCurrent = !!shown && shown === s.video;
  return closing({ kind: 'remove', path: d.path, clear: wasCurrent || !s.currentPath });
}

export const relocateMissing = (): DialogStep => closing({ kind: 'gotoSettings' });

/** The decode dialog is due when the element failed to decode a file that may need a copy. */
export const decodeFailed = (code: number | undefined, suspect: boolean) => (code === 3 || code === 4) && suspect;
