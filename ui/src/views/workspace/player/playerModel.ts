// Pure readings of the current project for the player: image sets, the video holding a file, the
// next video, playlist badges and a file's description.
import { formatBytes, MIB_NUMBER } from '../../../format/bytes';
import type { FileMeta, ProjectView, VideoView } from '../../../stores/caseStore';

const IMAGE_EXT = /\.(png|jpe?g|webp|bmp|gif)$/i;
const HEVC_LIKE = /hevc|h265|hvc1|hev1|265/i;

export function isImageSet(video: VideoView | null): boolean {
  if (!video) return false;
  return video.kind === 'images' || (video.files.length > 0 && video.files.every((f) => IMAGE_EXT.test(f)));
}

export function videoOfPath(project: ProjectView, path: string): VideoView | null {
  if (!path) return null;
  return project.videos.find((v) => v.path === path || v.files.includes(path)) ?? null;
}

/** The video after this one in list order, or null for the last. */
export function nextVideo(project: ProjectView, video: VideoView): VideoView | null {
  const i = project.videos.findIndex((v) => v.id === video.id && v.path === video.path);
  return i >= 0 ? (project.videos[i + 1] ?? null) : null;
}

/** A sequence folds out into its files: more than one file and not an image set. */
export const isSequence = (video: VideoView) => video.files.length > 1 && !isImageSet(video);

/** "remux" or "transcode" when every file has a playable copy (remux when every copy was one). */
export function copyBadge(video: VideoView): 'remux' | 'transcode' | null {
  const metas = video.files.map((f) => video.filesMeta[f] ?? {});
  if (metas.length === 0 || !metas.every((m) => !!m.transcodedPath)) return null;
  return metas.every((m) => m.actualProcessing === 'remux') ? 'remux' : 'transcode';
}

/** The decode dialog applies to HEVC-like codecs and to files whose codec is unknown. */
export function decodeSuspect(meta: FileMeta | undefined): boolean {
  const codec = meta?.codec ?? '';
  return !codec || HEVC_LIKE.test(codec);
}

export interface FileFacts {
  sizeMiB: string | null;
  durationSecs: string | null;
  resolution: string | null;
  codec: string | null;
  hash: string | null;
}

export function fileFacts(meta: FileMeta | undefined): FileFacts {
  const m = meta ?? {};
  const num = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v) && v > 0;
  return {
    sizeMiB: num(m.sizeBytes) ? formatBytes(m.sizeBytes, MIB_NUMBER) : null,
    durationSecs: num(m.duration) ? m.duration.toFixed(1) : null,
    resolution: num(m.width) && num(m.height) ? `${m.width}×${m.height}` : null,
    codec: m.codec || null,
    hash: m.hash ? `${m.hash.slice(0, 16)}…` : null,
  };
}

/** The view's HEVC test: whether the web view plays any of the MP4 HEVC codec strings. */
export function webviewPlaysHevc(): boolean {
  try {
    const v = document.createElement('video');
    return ['hev1.1.6.L93.B0', 'hev1.2.4.L153.B0', 'hvc1.1.6.L93.B0', 'hvc1.2.4.L153.B0'].some(
      (c) => v.canPlayType(`video/mp4; codecs="${c}"`) !== '',
    );
  } catch {
    return false;
  }
}
