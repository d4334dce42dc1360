// Rendering shots' pictures for print in a pool of background workers, so that decoding, scaling
// and encoding run on several cores instead of the page's one. Each worker is given its next shot
// when it answers; reading the next shot's bytes overlaps with the rendering. Where the page has
// no workers, or a worker fails, the shot is rendered on the page itself: same code, same result.
import type { AnnotationItem } from '../layout/types';
import { renderShotImage, type RenderedImage } from './shotPicture';

/** One shot to render: how to read its bytes and the choices of `renderShotImage`. */
export interface ShotRender {
  id: number;
  read: () => Promise<Uint8Array | null>;
  maxWidth: number;
  annotations: readonly AnnotationItem[] | null;
  mime: string;
  quality?: number;
}

export interface ShotRenderRequest {
  id: number;
  bytes: Uint8Array;
  maxWidth: number;
  annotations: readonly AnnotationItem[] | null;
  mime: string;
  quality?: number;
}

export interface ShotRenderResult {
  id: number;
  image: RenderedImage | null;
}

/** Half the logical processors (four assumed when unknown), at least one. */
export function shotWorkerCount(processors: number | undefined = globalThis.navigator?.hardwareConcurrency): number {
  return Math.max(1, Math.floor((processors || 8) / 2));
}

export const createShotImageWorker = (): Worker =>
  new Worker(new URL('../../workers/shotImageWorker.ts', import.meta.url), {
    type: 'module',
    name: 'shotImageWorker',
  });

export interface PoolRun {
  /** Hears each finished shot: its picture, or null when it could not be read or rendered. */
  onImage: (id: number, image: RenderedImage | null) => void;
  workers?: number;
  createWorker?: () => Worker;
}

const onPage = async (job: ShotRender): Promise<RenderedImage | null> => {
  const bytes = await job.read().catch(() => null);
  return bytes ? renderShotImage(bytes, job.maxWidth, job.annotations, job.mime, job.quality) : null;
};

/** One worker: a shot at a time, its answer awaited. A worker that fails leaves its shots to the page. */
class Lane {
  private pending: { job: ShotRender; resolve: (image: RenderedImage | null) => void } | null = null;
  private broken: boolean;

  constructor(private readonly worker: Worker | null) {
    this.broken = !worker;
    if (!worker) return;
    worker.onmessage = (event: MessageEvent<ShotRenderResult>) => this.settle(event.data.image);
    worker.onerror = (event) => {
      event.preventDefault();
      this.broken = true;
      this.settle(undefined);
    };
  }

  private settle(image: RenderedImage | null | undefined): void {
    const pending = this.pending;
    this.pending = null;
    if (!pending) return;
    if (image === undefined) void onPage(pending.job).then(pending.resolve);
    else pending.resolve(image);
  }

  render(job: ShotRender, bytes: Uint8Array | null): Promise<RenderedImage | null> {
    if (!bytes) return Promise.resolve(null);
    if (this.broken) return renderShotImage(bytes, job.maxWidth, job.annotations, job.mime, job.quality);
    return new Promise((resolve) => {
      this.pending = { job, resolve };
      const request: ShotRenderRequest = {
        id: job.id,
        bytes,
        maxWidth: job.maxWidth,
        annotations: job.annotations,
        mime: job.mime,
        quality: job.quality,
      };
      // The source bytes are handed over when nothing else shares their buffer: the page does
      // not hold them while the worker renders.
      const whole = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength;
      this.worker!.postMessage(request, whole ? [bytes.buffer as ArrayBuffer] : []);
    });
  }

  stop(): void {
    this.worker?.terminate();
  }
}

function startWorker(create: () => Worker): Worker | null {
  if (typeof Worker !== 'function') return null;
  try {
    return create();
  } catch {
    return null;
  }
}

/**
 * Renders the shots, each once, on `workers` lanes (a worker each, or the page where none can be
 * started). Every shot is answered through `onImage`, in the order the lanes finish.
 */
export async function renderInPool(jobs: readonly ShotRender[], run: PoolRun): Promise<void> {
  const count = Math.min(run.workers ?? shotWorkerCount(), jobs.length);
  const lanes = Array.from({ length: count }, () => new Lane(startWorker(run.createWorker ?? createShotImageWorker)));
  let next = 0;
  const readNext = () => {
    if (next >= jobs.length) return null;
    const job = jobs[next++]!;
    return job
      .read()
      .catch(() => null)
      .then((bytes) => ({ job, bytes }));
  };
  const drive = async (lane: Lane) => {
    // The next shot's bytes are read while the current one renders, so the worker waits for no
    // reading.
    let ahead = readNext();
    while (ahead) {
      const { job, bytes } = await ahead;
      ahead = readNext();
      run.onImage(job.id, await lane.render(job, bytes));
    }
  };
  try {
    await Promise.all(lanes.map(drive));
  } finally {
    for (const lane of lanes) lane.stop();
  }
}
