// Encoding a frame's pixels as PNG off the page's thread, in one worker kept for the page's life.
let worker: Worker | null = null;
let next = 1;
const waiting = new Map<number, { resolve: (b: Uint8Array) => void; reject: (e: Error) => void }>();

function encoder(): Worker {
  if (worker) return worker;
  const w = new Worker(new URL('./pngWorker.ts', import.meta.url), { type: 'module', name: 'pngWorker' });
  w.onmessage = (e: MessageEvent<{ id: number; bytes?: Uint8Array; error?: string }>) => {
    const job = waiting.get(e.data.id);
    waiting.delete(e.data.id);
    if (e.data.bytes) job?.resolve(e.data.bytes);
    else job?.reject(new Error(e.data.error ?? 'png'));
  };
  w.onerror = () => {
    for (const job of waiting.values()) job.reject(new Error('png worker'));
    waiting.clear();
    worker = null;
  };
  worker = w;
  return w;
}

/** PNG bytes of the image data; the pixel buffer is handed to the worker. */
export function pngInWorker(image: ImageData): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const id = next++;
    waiting.set(id, { resolve, reject });
    try {
      encoder().postMessage({ id, pixels: image.data, width: image.width, height: image.height }, [image.data.buffer]);
    } catch (e) {
      waiting.delete(id);
      reject(e instanceof Error ? e : new Error(String(e)));
    }
  });
}
