// The book as PDF: every laid-out page drawn on a canvas at 3 pixels per point, as the page view
// shows it, encoded as JPEG and placed as the whole of a PDF page of the same size. The pages are
// drawn in a pool of workers, each page's pictures read while the one before is drawn, and written
// out in their order as they come in, so that the document goes to its file while it is drawn.
import { joinBytes } from '../../../api/imageBytes';
import type { LayoutPage } from '../../layout/types';
import { currentScript, type Script } from '../../view/fontStacks';
import { poolSize, runInPool, type PoolWork } from '../../../documents/workerPool';
import { drawPageFromBytes, type PageDrawRequest, type PageDrawResult, type PictureBytes } from './drawPage';
import { JpegPagesPdf } from './jpegPagesPdf';

export { PDF_SCALE } from './drawPage';

export const createPdfPageWorker = (): Worker =>
  new Worker(new URL('../../../workers/pdfPageWorker.ts', import.meta.url), {
    type: 'module',
    name: 'pdfPageWorker',
  });

export interface PdfOptions {
  /** Hears each page placed in the document (1-based) and the page count; may throw to stop. */
  onPage?: (done: number, total: number) => void;
  /** The pool's size (half the logical processors by default) and its workers, for tests. */
  workers?: number;
  createWorker?: () => Worker;
}

interface PageTask {
  index: number;
  page: LayoutPage;
}

/** The bytes of each picture address of a page, each once; an unreadable one has null bytes. */
async function readPictures(page: LayoutPage): Promise<PictureBytes[]> {
  const srcs = [...new Set(page.items.flatMap((item) => (item.kind === 'image' ? [item.src] : [])))];
  return Promise.all(
    srcs.map(async (src) => {
      const bytes = await fetch(src)
        .then((r) => (r.ok ? r.arrayBuffer() : null))
        .catch(() => null);
      return { src, bytes: bytes ? new Uint8Array(bytes) : null };
    }),
  );
}

/**
 * One page as JPEG bytes at 3 pixels per point, drawn on the page itself from its pictures' files,
 * in the fonts of the script in force: what a worker draws for the page.
 */
export async function renderPageJpeg(page: LayoutPage): Promise<Uint8Array> {
  return drawPageFromBytes(page, await readPictures(page), currentScript());
}

function pageWork(script: Script): PoolWork<PageTask, PictureBytes[], Uint8Array> {
  return {
    read: ({ page }) => readPictures(page),
    request: ({ index, page }, files) => {
      const message: PageDrawRequest = { index, page, files, script };
      return { message, transfer: files.flatMap((f) => (f.bytes ? [f.bytes.buffer as ArrayBuffer] : [])) };
    },
    result: (answer) => (answer as PageDrawResult).jpeg,
    onPage: ({ page }, files) => drawPageFromBytes(page, files, script),
  };
}

/**
 * Draws the pages and writes the PDF through `write`, in order, each page as soon as it and all
 * before it are drawn. Fails, with the workers stopped, when a page cannot be drawn or `write` or
 * `onPage` throws.
 */
export async function writePdf(
  pages: readonly LayoutPage[],
  write: (bytes: Uint8Array) => void,
  opts: PdfOptions = {},
): Promise<void> {
  const pdf = new JpegPagesPdf(write);
  // Pages come in from the workers in any order; each is written once all before it are.
  const drawn = new Map<number, Uint8Array>();
  await runInPool(
    pages.map((page, index) => ({ index, page })),
    pageWork(currentScript()),
    {
      workers: opts.workers ?? poolSize(),
      createWorker: opts.createWorker ?? createPdfPageWorker,
      onResult: ({ index }, jpeg) => {
        if (!jpeg) throw new Error('canvas 导出失败');
        drawn.set(index, jpeg);
        for (let next = drawn.get(pdf.pageCount); next; next = drawn.get(pdf.pageCount)) {
          drawn.delete(pdf.pageCount);
          const page = pages[pdf.pageCount]!;
          pdf.addPage(next, page.w, page.h);
          opts.onPage?.(pdf.pageCount, pages.length);
        }
      },
    },
  );
  if (pdf.pageCount !== pages.length) throw new Error('canvas 导出失败');
  pdf.finish();
}

/** The whole PDF in memory. */
export async function exportPdf(pages: readonly LayoutPage[], opts: PdfOptions = {}): Promise<Uint8Array> {
  const parts: Uint8Array[] = [];
  await writePdf(pages, (bytes) => parts.push(bytes), opts);
  return joinBytes(parts);
}

/** The layout's pages with every picture taken from the shot's original image instead of its preview. */
export function withOriginalImages(
  pages: readonly LayoutPage[],
  originalOf: (shotId: number) => string | undefined,
): LayoutPage[] {
  return pages.map((page) => ({
    ...page,
    items: page.items.map((item) =>
      item.kind === 'image' ? { ...item, src: originalOf(item.shotId) ?? item.src } : item,
    ),
  }));
}
