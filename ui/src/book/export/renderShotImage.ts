// A shot's picture at print size with its annotations burned in, and the sizes and formats the
// export chooses for it.
import { sectionPageStyle, contentSize } from '../model/pageStyle';
import type { DocModel } from '../model/types';
import type { AnnotationItem } from '../layout/types';
import { renderInPool, type ShotRender } from './shotImagePool';
import type { RenderedImage } from './shotPicture';

export { renderShotImage, type RenderedImage } from './shotPicture';

/** The shots of the book's grids and feature blocks, each once, in book order. */
export function bookShotIds(book: DocModel): number[] {
  const ids = new Set<number>();
  for (const section of book.sections) {
    for (const block of section.blocks) {
      if (block.kind === 'grid') block.shotRefs.forEach((r) => ids.add(r.shotId));
      if (block.kind === 'feature') block.refs.forEach((r) => ids.add(r.shotId));
    }
  }
  return [...ids];
}

/** The target width in pixels at 200 dpi: the widest grid cell that holds the shot, else 1200. */
export function printWidthFor(book: DocModel, shotId: number): number {
  let cell = 0;
  for (const section of book.sections) {
    const width = contentSize(sectionPageStyle(book, section)).w;
    for (const block of section.blocks) {
      if (block.kind !== 'grid' || !block.shotRefs.some((r) => r.shotId === shotId)) continue;
      cell = Math.max(cell, (width - block.gap * (block.cols - 1)) / block.cols);
    }
  }
  return cell > 0 ? Math.max(320, Math.round((cell / 72) * 200)) : 1200;
}

export interface PrintOptions {
  /** "Compress images for print". */
  compress: boolean;
  /** The print resolution, 100 to 300 dpi. */
  dpi: number;
}

/** The largest width, the format and the quality of a shot's exported picture. */
export function renderChoice(
  target: number,
  annotated: boolean,
  opts: PrintOptions,
): { maxWidth: number; mime: string; quality?: number } {
  const resolution = opts.compress ? (annotated ? Math.min(400, opts.dpi + 100) : opts.dpi) : annotated ? 400 : 300;
  const maxWidth = Math.min(3000, Math.round((target * resolution) / 200));
  if (opts.compress) return { maxWidth, mime: 'image/jpeg', quality: opts.dpi >= 250 ? 0.9 : 0.84 };
  return annotated ? { maxWidth, mime: 'image/png' } : { maxWidth, mime: 'image/jpeg', quality: 0.95 };
}

export interface ShotSource {
  id: number;
  /** The address of the shot's image file (with its "?v=" version). */
  url: string;
}

/**
 * Renders every shot of the book for the DOCX: read through its address, scaled to print size,
 * annotated when the book shows annotations, in a pool of workers. Shots that cannot be read or
 * rendered are left out.
 */
export async function prepareShotImages(
  book: DocModel,
  sources: readonly ShotSource[],
  annotations: Readonly<Record<number, readonly AnnotationItem[]>>,
  opts: PrintOptions,
  onProgress?: (done: number, total: number) => void,
): Promise<Map<number, RenderedImage>> {
  const urlOf = new Map(sources.map((s) => [s.id, s.url]));
  const ids = bookShotIds(book);
  const out = new Map<number, RenderedImage>();
  let done = 0;
  const jobs: ShotRender[] = [];
  for (const id of ids) {
    const url = urlOf.get(id);
    if (!url) {
      // A shot without an address counts as done at once.
      done += 1;
      onProgress?.(done, ids.length);
      continue;
    }
    const items = book.options.showAnnotations ? (annotations[id] ?? null) : null;
    const choice = renderChoice(printWidthFor(book, id), Boolean(items?.length), opts);
    const read = () =>
      fetch(url)
        .then((r) => (r.ok ? r.arrayBuffer() : null))
        .then((b) => (b ? new Uint8Array(b) : null));
    jobs.push({ id, read, maxWidth: choice.maxWidth, annotations: items, mime: choice.mime, quality: choice.quality });
  }
  await renderInPool(jobs, {
    onImage: (id, image) => {
      if (image) out.set(id, image);
      done += 1;
      onProgress?.(done, ids.length);
    },
  });
  return out;
}
