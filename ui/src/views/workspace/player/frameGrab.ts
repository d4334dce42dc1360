// The frame of a capture: drawn from the video element onto a canvas of the video's own size and
// encoded as PNG by the web view, or grabbed by the core's ffmpeg into a temporary PNG that is read
// back and removed. Also the 480-pixel-wide thumbnail of a frame.
import { api } from '../../../api/commands';
import { ignoreFailure } from '../../../api/ignoreFailure';
import { fetchImageBytes } from '../../../api/media';
import { pngInWorkers } from './pngInWorker';
import { thumbSize } from './shotNaming';

export interface Frame {
  bytes: Uint8Array;
  width: number;
  height: number;
  /** The thumbnail, when it was made together with the frame (canvas path). */
  thumb?: Promise<Uint8Array | null>;
}

function pngOf(canvas: HTMLCanvasElement): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    canvas.toBlob((blob) => {
      if (!blob) reject(new Error('toBlob'));
      else blob.arrayBuffer().then((b) => resolve(new Uint8Array(b)), reject);
    }, 'image/png');
  });
}

/** A frame drawn from the video element onto a canvas of the video's own size. */
export interface Drawn {
  canvas: HTMLCanvasElement;
  ctx: CanvasRenderingContext2D;
  width: number;
  height: number;
}

/**
 * Draws the element's current picture; null when it has no picture yet (no size, ready state below
 * 2) or the web view refuses to draw it (a tainted canvas among others).
 */
export function drawVideo(el: HTMLVideoElement): Drawn | null {
  const width = el.videoWidth;
  const height = el.videoHeight;
  if (!width || !height || el.readyState < 2) return null;
  try {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    // A canvas kept in memory: its pixels are read back at once, where a canvas the graphics
    // renderer draws has them copied back from it (the first read-back after start took about
    // 200 ms). Both give the same pixels.
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    if (!ctx) return null;
    ctx.drawImage(el, 0, 0, width, height);
    return { canvas, ctx, width, height };
  } catch {
    return null;
  }
}

/**
 * Encodes a drawn frame (in the PNG workers, slice by slice, else by the web view); its thumbnail is
 * drawn from the same canvas and encoded meanwhile. Null when the web view refuses to read it back.
 */
export async function encodeDrawn(d: Drawn, mark: (label: string) => void): Promise<Frame | null> {
  try {
    // The frame's pixels are read and handed to the workers first: the web view draws and encodes
    // the thumbnail on this thread (its toBlob holds the thread for tens of milliseconds), which
    // then overlaps the workers' encoding instead of delaying it.
    const encoded = pngInWorkers(d.ctx, d.width, d.height, () => mark('pixels'));
    const thumb = thumbnailFrom(d.canvas, d.width, d.height);
    const bytes = await encoded.catch(() => pngOf(d.canvas));
    mark('png');
    return { bytes, width: d.width, height: d.height, thumb };
  } catch {
    return null;
  }
}

/** Grabs the frame at `time` of the file with the core's ffmpeg; the temporary PNG is removed. */
export async function ffmpegFrame(path: string, time: number, ffmpeg: string): Promise<Frame> {
  const temp = await api.videoFramePath(path, time, ffmpeg);
  const tempPath = String(temp);
  try {
    const { bytes } = await fetchImageBytes(tempPath);
    const bitmap = await createImageBitmap(new Blob([bytes as BlobPart], { type: 'image/png' }));
    const thumb = thumbnailFrom(bitmap, bitmap.width, bitmap.height).finally(() => bitmap.close());
    return { bytes, width: bitmap.width, height: bitmap.height, thumb };
  } finally {
    void ignoreFailure(api.removeFile(tempPath), 'a temporary file left behind is cleared with the temporary folder');
  }
}

/** The thumbnail PNG (480 px wide) of a drawn frame or picture; null when it cannot be made. */
async function thumbnailFrom(source: CanvasImageSource, width: number, height: number): Promise<Uint8Array | null> {
  try {
    const size = thumbSize(width, height);
    const canvas = document.createElement('canvas');
    canvas.width = size.width;
    canvas.height = size.height;
    const ctx = canvas.getContext('2d');
    if (!ctx) return null;
    ctx.drawImage(source, 0, 0, size.width, size.height);
    return await pngOf(canvas);
  } catch {
    return null;
  }
}

/** The frame's thumbnail: the one made with it, else one from its decoded bytes. */
export async function thumbnailOf(frame: Frame): Promise<Uint8Array | null> {
  if (frame.thumb) return frame.thumb;
  try {
    const bitmap = await createImageBitmap(new Blob([frame.bytes as BlobPart], { type: 'image/png' }));
    const thumb = await thumbnailFrom(bitmap, frame.width, frame.height);
    bitmap.close();
    return thumb;
  } catch {
    return null;
  }
}
