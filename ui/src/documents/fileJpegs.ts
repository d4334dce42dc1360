// Pictures made JPEG by the core straight from their files, kept at their size or reduced: the page
// neither reads such a picture nor decodes and encodes it in a worker, and only the JPEG crosses to
// the page. The core answers only where its file is the canvas's (byte for byte at the picture's
// size; reduced, the same picture within one level a channel); every other picture is loaded and
// left to the workers.
import { canvasJpegOfFile } from '../api/media';
import { imageSize, type PixelSize } from '../api/imageSize';
import type { PictureImage } from '../workers/types';

/** A picture named by its file, with its size as stated by the caller. */
export interface PictureFile {
  name: string;
  path: string;
  width: number;
  height: number;
  /** The picture's bytes, for the workers, where the core leaves it to them; null: left out. */
  load: () => Promise<PictureImage | null>;
}

export const isPictureFile = (p: PictureImage | PictureFile): p is PictureFile => 'path' in p && 'load' in p;

/**
 * At most `limit` files at a time with the core. `start` hands a file over with the size it is to
 * have: `made` hears its JPEG (of that size, else it counts as left), `left` is called where the
 * core leaves it. The
 * first failure of a job (a failed `left`, a stop) fails `room` and `drain`.
 */
export class FileJpegs {
  private running = 0;
  private failure: unknown = undefined;
  private waiters: Array<() => void> = [];

  constructor(
    private readonly limit: number,
    private readonly quality: number,
    private readonly signal?: AbortSignal,
  ) {}

  start(file: PictureFile, to: PixelSize, made: (p: PictureImage) => void, left: () => Promise<void>): void {
    this.running += 1;
    void (async () => {
      try {
        const reduced = to.width !== file.width || to.height !== file.height;
        const bytes = await canvasJpegOfFile(file.path, this.quality, this.signal, reduced ? to : undefined);
        const size = bytes && imageSize(bytes);
        if (bytes && size?.width === to.width && size.height === to.height) {
          made({ name: file.name, bytes, width: to.width, height: to.height, mime: 'image/jpeg' });
        } else await left();
      } catch (e) {
        if (this.failure === undefined) this.failure = e;
      } finally {
        this.running -= 1;
        const waiters = this.waiters;
        this.waiters = [];
        for (const w of waiters) w();
      }
    })();
  }

  /** Answers once fewer than `limit` files are with the core. */
  room(): Promise<void> {
    return this.until(() => this.running < this.limit);
  }

  /** Answers once every file handed over is answered. */
  drain(): Promise<void> {
    return this.until(() => this.running === 0);
  }

  private until(ready: () => boolean): Promise<void> {
    return new Promise((resolve, reject) => {
      const check = () => {
        if (this.failure !== undefined) return reject(this.failure);
        if (!ready()) return void this.waiters.push(check);
        resolve();
      };
      check();
    });
  }
}
