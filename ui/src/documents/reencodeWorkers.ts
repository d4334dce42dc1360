// The pool of image workers behind the picture re-encoding: pictures are handed in one by one (all
// at once, or as they are read), each goes to a free worker or waits for the next one to answer,
// and every answer is passed on with the picture's index.
import { t } from '../i18n/translate';
import type { PictureImage, ReencodeRequest, ReencodeResult } from '../workers/types';
import { abortError, createImageReencodeWorker } from './workers';

export interface PoolOptions {
  size: number;
  signal?: AbortSignal;
  createWorker?: () => Worker;
  /** Transfers each whole source buffer to its worker instead of copying it. */
  handOver?: boolean;
  /** Decoded bytes after which a worker is replaced. */
  workerDecodedBytes: number;
}

interface Job {
  picture: PictureImage;
  /** Its `id` is the picture's index, which its answer carries. */
  request: ReencodeRequest;
  /** The source's bytes (a handed-over buffer reads 0 afterwards). */
  size: number;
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
  private readonly idle: Worker[] = [];
  private readonly all = new Set<Worker>();
  private readonly queue: Job[] = [];
  // The picture each busy worker was given (one at a time).
  private readonly busy = new Map<Worker, Job>();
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
    options.signal?.addEventListener('abort', this.onAbort);
  }

  submit(picture: PictureImage, request: ReencodeRequest): void {
    if (this.failure !== undefined) return;
    this.pending += 1;
    this.pendingBytes += picture.bytes.byteLength;
    this.queue.push({ picture, request, size: picture.bytes.byteLength });
    this.dispatch();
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
    this.queue.length = 0;
    this.end();
    this.wake();
  }

  private end(): void {
    this.options.signal?.removeEventListener('abort', this.onAbort);
    for (const w of this.all) w.terminate();
    this.all.clear();
    this.idle.length = 0;
    this.busy.clear();
  }

  private dispatch(): void {
    while (this.queue.length > 0 && this.failure === undefined) {
      const worker = this.idle.pop() ?? (this.all.size < this.options.size ? this.start() : null);
      if (!worker) return;
      const job = this.queue.shift()!;
      this.busy.set(worker, job);
      const bytes = job.picture.bytes;
      const whole = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength;
      worker.postMessage(job.request, this.options.handOver && whole ? [bytes.buffer as ArrayBuffer] : []);
    }
  }

  // A new worker, or null (with the pool failed) when it could not be started.
  private start(): Worker | null {
    let worker: Worker;
    try {
      worker = (this.options.createWorker ?? createImageReencodeWorker)();
    } catch (e) {
      this.fail(e);
      return null;
    }
    this.all.add(worker);
    let spent = 0;
    worker.onmessage = (event: MessageEvent<ReencodeResult>) => {
      const answer = event.data;
      if (this.failure !== undefined) return;
      if ('error' in answer) return this.fail(new Error(answer.error));
      const { picture, size } = this.busy.get(worker)!;
      this.busy.delete(worker);
      const { bytes, width, height, mime } = answer;
      this.pending -= 1;
      this.pendingBytes -= size;
      spent += decodedBytes(picture);
      this.onAnswer(answer.id as number, { name: picture.name, bytes, width, height, mime });
      if (spent >= this.options.workerDecodedBytes) {
        // What a worker has used is otherwise given back only when its collector runs; ending
        // the worker gives all of it back at once.
        worker.terminate();
        this.all.delete(worker);
      } else this.idle.push(worker);
      this.dispatch();
      this.wake();
    };
    worker.onerror = () => this.fail(new Error(t('assemble.error.imageProcess')));
    return worker;
  }
}
