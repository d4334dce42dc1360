// JPEG encoding of drawn pages in background workers, so that the page draws the next page while
// earlier ones are encoded. A page canvas's pixels are handed over and encoded in the worker with
// the same quality; where no worker can be started the canvas is encoded on the page.
import { encodeCanvas, releaseCanvas, type AnyCanvas, type Ctx2D } from '../canvas';

export interface PageJpegRequest {
  id: number;
  pixels: ImageData;
  quality: number;
}

export type PageJpegResult = { id: number; bytes: Uint8Array } | { id: number; error: string };

export const createPageJpegWorker = (): Worker =>
  new Worker(new URL('../../../workers/pageJpegWorker.ts', import.meta.url), {
    type: 'module',
    name: 'pageJpegWorker',
  });

const ENCODE_FAILED = 'canvas 导出失败';

/** Encodes on the page and frees the canvas. */
async function encodeHere(canvas: AnyCanvas, quality: number): Promise<Uint8Array> {
  try {
    const jpeg = await encodeCanvas(canvas, 'image/jpeg', quality);
    if (!jpeg) throw new Error(ENCODE_FAILED);
    return jpeg;
  } finally {
    releaseCanvas(canvas);
  }
}

export class PageEncoder {
  private readonly workers: Worker[] = [];
  private readonly waiting = new Map<number, { resolve: (b: Uint8Array) => void; reject: (e: Error) => void }>();
  private nextId = 0;
  private turn = 0;

  /** `count` workers; none where the page cannot start workers (encoding then stays on the page). */
  constructor(count: number, create: () => Worker = createPageJpegWorker) {
    if (typeof Worker !== 'function') return;
    for (let k = 0; k < count; k += 1) {
      try {
        const worker = create();
        worker.onmessage = (event: MessageEvent<PageJpegResult>) => this.settle(event.data);
        worker.onerror = (event) => {
          event.preventDefault();
          this.stop();
        };
        this.workers.push(worker);
      } catch {
        break;
      }
    }
  }

  private settle(answer: PageJpegResult): void {
    const pending = this.waiting.get(answer.id);
    this.waiting.delete(answer.id);
    if (!pending) return;
    if ('bytes' in answer) pending.resolve(answer.bytes);
    else pending.reject(new Error(ENCODE_FAILED));
  }

  /** The canvas as JPEG bytes at the quality (0-1). The canvas is emptied either way. */
  async encode(canvas: AnyCanvas, quality: number): Promise<Uint8Array> {
    if (this.workers.length === 0) return encodeHere(canvas, quality);
    // The pixels are read out (the page is opaque, so they come back unchanged) and the canvas
    // freed: a bitmap handed over could share its pixels with the next page's canvas.
    const ctx = canvas.getContext('2d') as Ctx2D | null;
    if (!ctx) return encodeHere(canvas, quality);
    const pixels = ctx.getImageData(0, 0, canvas.width, canvas.height);
    releaseCanvas(canvas);
    const id = this.nextId++;
    const worker = this.workers[this.turn++ % this.workers.length]!;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      const request: PageJpegRequest = { id, pixels, quality };
      worker.postMessage(request, [pixels.data.buffer]);
    });
  }

  stop(): void {
    for (const w of this.workers) w.terminate();
    for (const pending of this.waiting.values()) pending.reject(new Error(ENCODE_FAILED));
    this.waiting.clear();
  }
}
