// Encoding a frame as PNG off the page's thread: a pool of workers (min(4, the machine's cores)),
// kept for the page's life, each encoding one horizontal slice of the frame; the slices are joined
// into one PNG here. A worker that fails is dropped and the capture's promise rejected (the caller
// falls back to the web view's encoder); the next capture starts a fresh one.
import { assemblePng, sliceRows, type Slice } from './pngEncode';

interface Job {
  resolve: (s: Slice) => void;
  reject: (e: Error) => void;
}

const pool: Array<Worker | null> = [];
const waiting = new Map<number, Job & { worker: number }>();
let next = 1;

/** How many slices a frame is encoded in. */
export function poolSize(): number {
  return Math.max(1, Math.min(4, navigator.hardwareConcurrency || 1));
}

function failAll(index: number, error: Error): void {
  for (const [id, job] of waiting) {
    if (job.worker !== index) continue;
    waiting.delete(id);
    job.reject(error);
  }
}

function worker(index: number): Worker {
  const existing = pool[index];
  if (existing) return existing;
  const w = new Worker(new URL('./pngWorker.ts', import.meta.url), { type: 'module', name: `pngWorker${index}` });
  w.onmessage = (e: MessageEvent<{ id: number; slice?: Slice; error?: string }>) => {
    const job = waiting.get(e.data.id);
    waiting.delete(e.data.id);
    if (e.data.slice) job?.resolve(e.data.slice);
    else job?.reject(new Error(e.data.error ?? 'png'));
  };
  w.onerror = () => {
    w.terminate();
    pool[index] = null;
    failAll(index, new Error('png worker'));
  };
  pool[index] = w;
  return w;
}

/** Starts the pool's workers (each only once); a worker that cannot start is started again on use. */
export function startPngPool(): void {
  for (let i = 0; i < poolSize(); i += 1) {
    try {
      worker(i);
    } catch {
      // the capture falls back to the web view's encoder
    }
  }
}

function encodeIn(index: number, image: ImageData, last: boolean): Promise<Slice> {
  return new Promise((resolve, reject) => {
    const id = next++;
    waiting.set(id, { resolve, reject, worker: index });
    try {
      worker(index).postMessage({ id, pixels: image.data, width: image.width, rows: image.height, last }, [
        image.data.buffer,
      ]);
    } catch (e) {
      waiting.delete(id);
      reject(e instanceof Error ? e : new Error(String(e)));
    }
  });
}

/**
 * PNG bytes of the canvas's picture (`width` x `height`): each slice's pixels are read from the
 * canvas and handed to its worker, so no pixel buffer is copied; `read` is called once all are read.
 */
export async function pngInWorkers(
  ctx: CanvasRenderingContext2D,
  width: number,
  height: number,
  read?: () => void,
): Promise<Uint8Array> {
  const slices = sliceRows(height, poolSize());
  const pixels = slices.map(({ y, rows }) => ctx.getImageData(0, y, width, rows));
  read?.();
  const parts = pixels.map((image, i) => encodeIn(i, image, i === slices.length - 1));
  return assemblePng(width, height, await Promise.all(parts));
}
