// A shot's picture at print size with its annotations burned in, and the sizes and formats the
// export chooses for it.
import { sectionPageStyle, contentSize } from '../model/pageStyle';
import type { DocModel } from '../model/types';
import type { AnnotationItem } from '../layout/types';
import { context2d, encodeCanvas, makeCanvas, releaseCanvas } from './canvas';
import { drawAnnotations } from './drawAnnotations';

export interface RenderedImage {
  bytes: Uint8Array;
  mime: string;
  /** Pixel size. */
  w: number;
  h: number;
}

/**
 * Decodes the picture, scales it down (never up) to at most `maxWidth` pixels wide, draws the
 * annotations on it and encodes it. Any failure gives null: the shot goes without its picture.
 */
export async function renderShotImage(
  bytes: Uint8Array,
  maxWidth: number,
  annotations: readonly AnnotationItem[] | null,
  mime: string,
  quality?: number,
): Promise<RenderedImage | null> {
  let bitmap: ImageBitmap | null = null;
  try {
    bitmap = await createImageBitmap(new Blob([bytes as BlobPart]));
    const k = Math.min(1, maxWidth / bitmap.width);
    const w = Math.max(1, Math.round(bitmap.width * k));
    const h = Math.max(1, Math.round(bitmap.height * k));
    const canvas = makeCanvas(w, h);
    const ctx = context2d(canvas);
    if (mime === 'image/jpeg') {
      ctx.fillStyle = '#ffffff';
      ctx.fillRect(0, 0, w, h);
    }
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(bitmap, 0, 0, w, h);
    if (annotations?.length) drawAnnotations(ctx, annotations, { boxW: w, boxH: h, imgW: bitmap.width });
    const out = await encodeCanvas(canvas, mime, quality);
    releaseCanvas(canvas);
    return out ? { bytes: out, mime, w, h } : null;
  } catch {
    return null;
  } finally {
    bitmap?.close();
  }
}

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

/** Shots rendered at the same time: reading and decoding overlap with drawing and encoding. */
const RENDER_CONCURRENCY = 4;

/**
 * Renders every shot of the book for the DOCX: read through its address, scaled to print size,
 * annotated when the book shows annotations. Shots that cannot be read or rendered are left out.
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
  let next = 0;
  let done = 0;
  const renderOne = async (id: number) => {
    const url = urlOf.get(id);
    if (!url) return;
    const items = book.options.showAnnotations ? (annotations[id] ?? null) : null;
    const choice = renderChoice(printWidthFor(book, id), Boolean(items?.length), opts);
    const bytes = await fetch(url)
      .then((r) => (r.ok ? r.arrayBuffer() : null))
      .catch(() => null);
    const image = bytes
      ? await renderShotImage(new Uint8Array(bytes), choice.maxWidth, items, choice.mime, choice.quality)
      : null;
    if (image) out.set(id, image);
  };
  const worker = async () => {
    while (next < ids.length) {
      const id = ids[next];
      next += 1;
      await renderOne(id);
      done += 1;
      onProgress?.(done, ids.length);
    }
  };
  await Promise.all(Array.from({ length: Math.min(RENDER_CONCURRENCY, ids.length) }, worker));
  return out;
}
