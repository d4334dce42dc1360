// Measuring pictures the editor does not know the size of: a shot's preview (its natural size),
// and the files of image sets that lack size, dimensions or hash (read through the media server,
// loaded for their dimensions, hashed by the core), at most 200 files per project.
import { api } from '../../../api/commands';
import { mediaStreamUrl } from '../../../api/media';
import type { ImageFacts, ImageFile } from './layoutInputs';
import { incomplete } from './layoutInputs';

export const IMAGE_FACTS_LIMIT = 200;

/** The natural size of a picture at an address, or null when it does not load. */
export function naturalSize(src: string): Promise<{ w: number; h: number } | null> {
  return new Promise((resolve) => {
    const img = new Image();
    img.onload = () => resolve(img.naturalWidth > 0 ? { w: img.naturalWidth, h: img.naturalHeight } : null);
    img.onerror = () => resolve(null);
    img.src = src;
  });
}

async function measureFile(path: string): Promise<ImageFacts> {
  const facts: ImageFacts = {};
  try {
    const blob = await (await fetch(await mediaStreamUrl(path))).blob();
    facts.sizeBytes = blob.size;
    const url = URL.createObjectURL(blob);
    try {
      const size = await naturalSize(url);
      if (size) {
        facts.width = size.w;
        facts.height = size.h;
      }
    } finally {
      URL.revokeObjectURL(url);
    }
  } catch {
    // unreadable: the row keeps "—"
  }
  try {
    facts.sha256 = (await api.hashVideo(path)).hash;
  } catch {
    // no hash
  }
  return facts;
}

/**
 * Completes the incomplete image files one after the other, each tried once and at most the limit
 * per project, handing each result on; stops when `stale` turns true.
 */
export async function completeImageFiles(
  files: readonly ImageFile[],
  tried: Set<string>,
  onFacts: (path: string, facts: ImageFacts) => void,
  stale: () => boolean,
): Promise<void> {
  const todo = files.filter((f) => incomplete(f.row) && !tried.has(f.path));
  for (const file of todo) {
    if (stale() || tried.size >= IMAGE_FACTS_LIMIT) return;
    tried.add(file.path);
    onFacts(file.path, await measureFile(file.path));
  }
}
