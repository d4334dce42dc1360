// Which files the material tab accepts (videos and images by extension), what a drop of paths
// means, and the name helpers of picked files.
import { lastComponent, stemOf } from '../../../stores/casePaths';

export const VIDEO_EXTENSIONS = [
  'mp4',
  'mkv',
  'avi',
  'mov',
  'webm',
  'ts',
  'flv',
  'wmv',
  'm4v',
  '3gp',
  '3g2',
  'mpeg',
  'mpg',
  'ogv',
  'mts',
  'm2ts',
];
export const IMAGE_EXTENSIONS = ['png', 'jpg', 'jpeg', 'webp', 'bmp', 'gif'];

/** The extension of the path's last component in lower case, without the dot ("" when none). */
export function extensionOf(path: string): string {
  const name = lastComponent(path);
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : '';
}

export const isVideoPath = (path: string) => VIDEO_EXTENSIONS.includes(extensionOf(path));
export const isImagePath = (path: string) => IMAGE_EXTENSIONS.includes(extensionOf(path));

/** The file name without its extension. */
export const baseNameOf = (path: string) => stemOf(lastComponent(path));

export type DropPlan =
  | { kind: 'unsupported' }
  | { kind: 'mixed' }
  | { kind: 'images'; paths: string[] }
  | { kind: 'video'; paths: string[] }
  | { kind: 'videos'; paths: string[] };

/** What dropped paths lead to: only unsupported files, images with videos, images, one video or several. */
export function planDrop(paths: string[]): DropPlan {
  const videos = paths.filter(isVideoPath);
  const images = paths.filter(isImagePath);
  if (videos.length > 0 && images.length > 0) return { kind: 'mixed' };
  if (images.length > 0) return { kind: 'images', paths: images };
  if (videos.length === 1) return { kind: 'video', paths: videos };
  if (videos.length > 1) return { kind: 'videos', paths: videos };
  return { kind: 'unsupported' };
}

/** Local paths of a drop's "text/uri-list": file URIs decoded, comments and other schemes left out. */
export function pathsFromUriList(text: string): string[] {
  return text
    .split(/\r?\n/)
    .map((line) => line.trim())
    .filter((line) => line.startsWith('file://'))
    .map((line) => {
      try {
        return decodeURIComponent(new URL(line).pathname);
      } catch {
        return '';
      }
    })
    .filter(Boolean);
}

/** Paths sorted by file name: numbers by value, case ignored; Chinese order for a Chinese interface. */
export function sortByFileName(paths: string[], lang: string): string[] {
  const collator = new Intl.Collator(lang.startsWith('zh') ? 'zh' : undefined, { numeric: true, sensitivity: 'base' });
  return [...paths].sort((a, b) => collator.compare(lastComponent(a), lastComponent(b)));
}
