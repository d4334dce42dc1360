// The frame of a capture: drawn from the video element onto a canvas of the video's own size, its
// pixels handed to the core, which stores them as PNG; or grabbed by the core's ffmpeg into a
// temporary PNG that is read back and removed. Also the 480-pixel-wide thumbnail of a frame.
import { api } from '../../../api/commands';
import { ignoreFailure } from '../../../api/ignoreFailure';
import { fetchImageBytes, writeBytesHttp, writeFramePng } from '../../../api/media';
import { thumbSize } from './shotNaming';

export interface Frame {
  width: number;
  height: number;
  /** The PNG bytes, when the page holds them (ffmpeg path). */
  bytes?: Uint8Array;
  /** Writes the frame's PNG to a path, replacing the file. */
  save(target: string): Promise<void>;
  /** Writes the frame's 480-pixel-wide thumbnail to a path; false when none could be made. */
  saveThumb(target: string): Promise<boolean>;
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
 * Draws the element's picture and its thumbnail once and reads both back, keeping nothing: the
 * first drawing and read-back of a video picture after start costs far more than later ones, and
 * paying it when the first picture shows keeps it out of the first capture. A refusal is left to
 * the capture, which falls back to ffmpeg. Nothing is drawn while the element seeks or plays.
 */
export function warmFrameGrab(el: HTMLVideoElement): void {
  if (el.seeking || !el.paused) return;
  const drawn = drawVideo(el);
  if (!drawn) return;
  try {
    drawn.ctx.getImageData(0, 0, drawn.width, drawn.height);
    const thumb = thumbnailCanvas(drawn.canvas, drawn.width, drawn.height);
    thumb?.ctx.getImageData(0, 0, thumb.canvas.width, thumb.canvas.height);
  } catch {
    // refused: the capture finds out again
  }
}

/**
 * The frame of a drawn canvas: its pixels are read at once and stored as PNG by the core when the
 * frame is saved (far faster than the page could encode them); its thumbnail is drawn from the same
 * canvas and stored the same way. Neither makes a Blob, whose reading queues behind the upload of
 * the frame. Null when the web view refuses to read the pixels back.
 */
export function readDrawn(d: Drawn, mark: (label: string) => void): Frame | null {
  let pixels: Uint8ClampedArray;
  try {
    pixels = d.ctx.getImageData(0, 0, d.width, d.height).data;
  } catch {
    return null;
  }
  mark('pixels');
  return {
    width: d.width,
    height: d.height,
    save: (target) => writeFramePng(target, pixels, d.width, d.height),
    saveThumb: async (target) => {
      const thumb = thumbnailCanvas(d.canvas, d.width, d.height);
      if (!thumb) return false;
      const { width, height } = thumb.canvas;
      await writeFramePng(target, thumb.ctx.getImageData(0, 0, width, height).data, width, height);
      return true;
    },
  };
}

/** Grabs the frame at `time` of the file with the core's ffmpeg; the temporary PNG is removed. */
export async function ffmpegFrame(path: string, time: number, ffmpeg: string): Promise<Frame> {
  const temp = await api.videoFramePath(path, time, ffmpeg);
  const tempPath = String(temp);
  try {
    const { bytes } = await fetchImageBytes(tempPath);
    const bitmap = await createImageBitmap(new Blob([bytes as BlobPart], { type: 'image/png' }));
    const thumb = thumbnailPng(bitmap, bitmap.width, bitmap.height).finally(() => bitmap.close());
    return {
      bytes,
      width: bitmap.width,
      height: bitmap.height,
      save: (target) => writeBytesHttp(target, bytes),
      saveThumb: async (target) => {
        const png = await thumb;
        if (!png) return false;
        await writeBytesHttp(target, png);
        return true;
      },
    };
  } finally {
    void ignoreFailure(api.removeFile(tempPath), 'a temporary file left behind is cleared with the temporary folder');
  }
}

/** The picture drawn at thumbnail size (480 px wide) on a canvas kept in memory; null when it cannot be. */
function thumbnailCanvas(
  source: CanvasImageSource,
  width: number,
  height: number,
): { canvas: HTMLCanvasElement; ctx: CanvasRenderingContext2D } | null {
  try {
    const size = thumbSize(width, height);
    const canvas = document.createElement('canvas');
    canvas.width = size.width;
    canvas.height = size.height;
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    if (!ctx) return null;
    ctx.drawImage(source, 0, 0, size.width, size.height);
    return { canvas, ctx };
  } catch {
    return null;
  }
}

/** The thumbnail PNG of a picture, encoded by the web view; null when it cannot be made. */
async function thumbnailPng(source: CanvasImageSource, width: number, height: number): Promise<Uint8Array | null> {
  const thumb = thumbnailCanvas(source, width, height);
  try {
    return thumb ? await pngOf(thumb.canvas) : null;
  } catch {
    return null;
  }
}
