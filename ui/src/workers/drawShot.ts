// The one way a shot's picture is drawn for a document, in the workers and on the page alike: the
// decoded picture drawn at its size in the document, on white where asked, with the shot's
// annotations burned in as the book's exports draw them, and encoded. The rule export, the images
// tool and the book's DOCX all come through here.
import type { AnnotationItem } from '../annotations/items';
import { drawAnnotations } from '../book/export/drawAnnotations';
import { NO_CANVAS, context2d, encodeCanvas, makeCanvas, releaseCanvas, type AnyCanvas } from './canvas';

export interface ShotDrawing {
  /** The picture's size in the document, in pixels. */
  width: number;
  height: number;
  /** Filled with white first, so that transparent areas come out white. */
  onWhite: boolean;
  /** The annotation items, positions as fractions of the picture; none or empty: the picture alone. */
  annotations?: readonly AnnotationItem[] | null;
  /** The picture's own width in pixels, against which the annotations' pixel sizes were set. */
  sourceWidth: number;
  mime: string;
  /** JPEG quality 0-1. */
  quality?: number;
  /**
   * A canvas kept in memory rather than drawn by the graphics renderer: several times faster to
   * encode a picture copied pixel for pixel, but its scaling and text differ from the renderer's,
   * so it is used only for an unscaled picture without annotations.
   */
  inMemory?: boolean;
}

export async function drawShot(picture: CanvasImageSource, d: ShotDrawing): Promise<Uint8Array> {
  const annotated = Boolean(d.annotations?.length);
  let canvas: AnyCanvas | null = null;
  try {
    canvas = makeCanvas(d.width, d.height);
    const ctx = context2d(canvas, Boolean(d.inMemory) && !annotated);
    if (!ctx) throw new Error(NO_CANVAS);
    if (d.onWhite) {
      ctx.fillStyle = '#fff';
      ctx.fillRect(0, 0, d.width, d.height);
    }
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(picture, 0, 0, d.width, d.height);
    if (annotated) drawAnnotations(ctx, d.annotations!, { boxW: d.width, boxH: d.height, imgW: d.sourceWidth });
    return await encodeCanvas(canvas, d.mime, d.quality);
  } finally {
    // The pixels are given back now rather than when the collector finds the canvas: a worker
    // draws picture after picture.
    if (canvas) releaseCanvas(canvas);
  }
}
