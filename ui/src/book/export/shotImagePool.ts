// Rendering shots' pictures for print in a pool of background workers, so that decoding, scaling
// and encoding run on several cores instead of the page's one. Where the page has no workers, or a
// worker fails, the shot is rendered on the page itself: same code, same result.
import type { AnnotationItem } from '../layout/types';
import { renderShotImage, type RenderedImage } from './shotPicture';
import { poolSize, runInPool, type PoolWork } from '../../documents/workerPool';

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

export const createShotImageWorker = (): Worker =>
  new Worker(new URL('../../workers/shotImageWorker.ts', import.meta.url), {
    type: 'module',
    name: 'shotImageWorker',
  });

export interface ShotPoolRun {
  /** Hears each finished shot: its picture, or null when it could not be read or rendered. */
  onImage: (id: number, image: RenderedImage | null) => void;
  workers?: number;
  createWorker?: () => Worker;
}

const shotWork: PoolWork<ShotRender, Uint8Array, RenderedImage> = {
  read: (job) => job.read(),
  request: (job, bytes) => {
    const message: ShotRenderRequest = {
      id: job.id,
      bytes,
      maxWidth: job.maxWidth,
      annotations: job.annotations,
      mime: job.mime,
      quality: job.quality,
    };
    // The source bytes are handed over when nothing else shares their buffer: the page does not
    // hold them while the worker renders.
    const whole = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength;
    return { message, transfer: whole ? [bytes.buffer as ArrayBuffer] : [] };
  },
  result: (answer) => (answer as ShotRenderResult).image,
  onPage: (job, bytes) => renderShotImage(bytes, job.maxWidth, job.annotations, job.mime, job.quality),
};

/**
 * Renders the shots, each once, on `workers` lanes (a worker each, or the page where none can be
 * started). Every shot is answered through `onImage`, in the order the lanes finish.
 */
export function renderInPool(jobs: readonly ShotRender[], run: ShotPoolRun): Promise<void> {
  return runInPool(jobs, shotWork, {
    onResult: (job, image) => run.onImage(job.id, image),
    workers: run.workers ?? poolSize(),
    createWorker: run.createWorker ?? createShotImageWorker,
  });
}
