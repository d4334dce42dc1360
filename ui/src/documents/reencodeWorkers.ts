// The pool of image workers behind the picture re-encoding: pictures are handed in one by one (all
// at once, or as they are read), each goes to a free worker or waits for the next one to answer,
// and every answer is passed on with the picture's index.
import { t } from '../i18n/translate';
import type { PictureImage, ReencodeRequest, ReencodeResult } from '../workers/types';
import { WorkerPool, WorkerFailure } from './workerPool';
import { PictureError, abortError, createImageReencodeWorker } from './workers';

export interface PoolOptions {
  size: number;
  signal?: AbortSignal;
  createWorker?: () => Worker;
  /** Transfers each whole source buffer to its worker instead of copying it. */
  handOver?: boolean;
  /** Decoded bytes after which a worker is replaced. */
  workerDecodedBytes: number;
}

/** Decoded pixel bytes (4 a pixel) a picture of known size takes while a worker holds it. */
const decodedBytes = (p: PictureImage): number => Math.max(0, p.width) * Math.max(0, p.height) * 4;

/**
 * At most `size` workers, started when there is work for them. `submit` queues a picture; `close`
 * answers once every submitted picture is answered (and ends the workers); `room` answers once
 * few enough pictures are submitted but unanswered. The first failure (an error answer, a failed
 * or unstartable worker, a stop, `cancel`) ends every worker and fails the waiting calls and
 * those that follow.
 */
export class ReencodeWorkers {
  private readonly pool: WorkerPool;
  private pending = 0;
  private pendingBytes = 0;
  private closed = false;
  private failure: unknown = undefined;
  private waiters: Array<() => void> = [];
  private readonly onAbort = () => this.fail(abortError());

  constructor(
    private readonly options: PoolOptions,
    private readonly onAnswer: (index: number, result: PictureImage) => void,
  ) {
    this.pool = new WorkerPool({
      size: options.size,
      createWorker: options.createWorker ?? createImageReencodeWorker,
      retireAfter: options.workerDecodedBytes,
    });
    options.signal?.addEventListener('abort', this.onAbort);
  }

  submit(picture: PictureImage, request: ReencodeRequest): void {
    if (this.failure !== undefined) return;
    const size = picture.bytes.byteLength;
    this.pending += 1;
    this.pendingBytes += size;
    const bytes = picture.bytes;
    const whole = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength;
    const transfer = this.options.handOver && whole ? [bytes.buffer as ArrayBuffer] : [];
    this.pool.run<ReencodeResult>(request, transfer, decodedBytes(picture)).then(
      (answer) => {
        if (this.failure !== undefined) return;
        if ('error' in answer) return this.fail(new PictureError(picture.name, answer.error));
        this.pending -= 1;
        this.pendingBytes -= size;
        const { bytes: out, width, height, mime } = answer;
        this.onAnswer(answer.id as number, { name: picture.name, bytes: out, width, height, mime });
        this.wake();
      },
      (e: unknown) =>
        this.fail(e instanceof WorkerFailure ? (e.cause ?? new Error(t('assemble.error.imageProcess'))) : e),
    );
  }

  /** No more pictures will be submitted; the workers end with the last answer. */
  close(): Promise<void> {
    this.closed = true;
    return this.until(() => this.pending === 0);
  }

  /**
   * Waits until no picture is in the workers or waiting for one, or fewer than `pictures` whose
   * sources add up to fewer than `bytes`.
   */
  room(pictures: number, bytes: number): Promise<void> {
    return this.until(() => this.pending === 0 || (this.pending < pictures && this.pendingBytes < bytes));
  }

  /** Ends every worker; waiters and later calls fail with the error. */
  cancel(error: unknown): void {
    this.fail(error);
  }

  private until(ready: () => boolean): Promise<void> {
    return new Promise((resolve, reject) => {
      const check = () => {
        if (this.failure !== undefined) return reject(this.failure);
        if (!ready()) return void this.waiters.push(check);
        if (this.closed && this.pending === 0) this.end();
        resolve();
      };
      check();
    });
  }

  private wake(): void {
    const waiters = this.waiters;
    this.waiters = [];
    for (const w of waiters) w();
  }

  private fail(error: unknown): void {
    if (this.failure !== undefined) return;
    this.failure = error;
    this.end();
    this.wake();
  }

  private end(): void {
    this.options.signal?.removeEventListener('abort', this.onAbort);
    this.pool.end(this.failure ?? abortError());
  }
}
