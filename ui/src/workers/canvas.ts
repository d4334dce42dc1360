// Canvases for the workers and the page's exporters: an offscreen canvas where the environment has
// one, else a document canvas (the page itself), and their encoding into bytes.
import { base64ToBytes, blobToBytes } from '../api/imageBytes';

export type AnyCanvas = OffscreenCanvas | HTMLCanvasElement;
export type Context2D = OffscreenCanvasRenderingContext2D | CanvasRenderingContext2D;

export const NO_CANVAS = '无 canvas 支持';

export function makeCanvas(width: number, height: number): AnyCanvas {
  if (typeof OffscreenCanvas === 'function') return new OffscreenCanvas(width, height);
  if (typeof document === 'undefined') throw new Error(NO_CANVAS);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  return canvas;
}

/** Gives a canvas's pixels back at once (a canvas of no size holds none). */
export function releaseCanvas(canvas: AnyCanvas): void {
  canvas.width = 0;
  canvas.height = 0;
}

/**
 * The canvas's 2-D context; `inMemory` asks for one kept in memory rather than drawn by the
 * graphics renderer (faster to encode, but its scaling and text differ from the renderer's).
 */
export const context2d = (canvas: AnyCanvas, inMemory = false): Context2D | null =>
  canvas.getContext('2d', inMemory ? { willReadFrequently: true } : undefined) as Context2D | null;

/** The canvas's 2-D context; a canvas without one fails with the given text. */
export function requireContext2d(canvas: AnyCanvas, failure = 'canvas 2d context 不可用', inMemory = false): Context2D {
  const ctx = context2d(canvas, inMemory);
  if (!ctx) throw new Error(failure);
  return ctx;
}

/** Encodes the canvas as PNG or JPEG (quality 0-1); a document canvas goes through its data URL. */
export async function encodeCanvas(canvas: AnyCanvas, type: string, quality?: number): Promise<Uint8Array> {
  if ('convertToBlob' in canvas) return blobToBytes(await canvas.convertToBlob({ type, quality }));
  return base64ToBytes(canvas.toDataURL(type, quality));
}
