// Canvases for the exporters: off screen where the page offers it, else a canvas element; and
// their encoding to image bytes.
export type Ctx2D = CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D;
export type AnyCanvas = HTMLCanvasElement | OffscreenCanvas;

export function makeCanvas(width: number, height: number): AnyCanvas {
  if (typeof OffscreenCanvas === 'function') return new OffscreenCanvas(width, height);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  return canvas;
}

/** The 2-D context of a canvas; a canvas without one fails with the given text. */
export function context2d(canvas: AnyCanvas, failure = 'canvas 2d context 不可用'): Ctx2D {
  const ctx = canvas.getContext('2d') as Ctx2D | null;
  if (!ctx) throw new Error(failure);
  return ctx;
}

export async function encodeCanvas(canvas: AnyCanvas, mime: string, quality?: number): Promise<Uint8Array | null> {
  // A worker has no document canvases (nor their class).
  const blob =
    'convertToBlob' in canvas
      ? await canvas.convertToBlob({ type: mime, quality }).catch(() => null)
      : await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, mime, quality));
  return blob ? new Uint8Array(await blob.arrayBuffer()) : null;
}

/** Frees a canvas's pixels at once rather than at the next collection. */
export function releaseCanvas(canvas: AnyCanvas): void {
  canvas.width = 0;
  canvas.height = 0;
}
