// The page's background workers, each started as a module worker from its own bundled file.

export const createImageReencodeWorker = (): Worker =>
  new Worker(new URL('../workers/imageReencodeWorker.ts', import.meta.url), {
    type: 'module',
    name: 'imageReencodeWorker',
  });

export const createDocxStreamWorker = (): Worker =>
  new Worker(new URL('../workers/docxStreamWorker.ts', import.meta.url), { type: 'module', name: 'docxStreamWorker' });

export const createPdfWorker = (): Worker =>
  new Worker(new URL('../workers/pdfWorker.ts', import.meta.url), { type: 'module', name: 'pdfWorker' });

/** The error of a stopped document or picture step. */
export const abortError = (): Error => new DOMException('已中止', 'AbortError');

/** The failure of one picture's re-encoding: the worker's text, and the picture it was about. */
export class PictureError extends Error {
  constructor(
    readonly picture: string,
    message: string,
  ) {
    super(message);
  }
}

export const isAbortError = (e: unknown): boolean => e instanceof DOMException && e.name === 'AbortError';

/** The buffers behind the pictures' bytes, each once, for a transfer list. */
export const buffersOf = (items: Array<{ bytes: Uint8Array }>): ArrayBuffer[] => [
  ...new Set(items.map((i) => i.bytes.buffer as ArrayBuffer)),
];
