// A pool of background workers for the book's exports: each task's input is read on the page
// (the next one while the current one is worked on), handed to a worker, and the worker's answer
// awaited before it is given another. Where the page has no workers, or a worker fails, the task
// is done on the page itself by the same code, so the result does not depend on where it ran.

/** One kind of work: how a task's input is read, handed to a worker, answered and done on the page. */
export interface PoolWork<T, I, R> {
  /** The task's input, or null when it cannot be read (the task is then answered null). */
  read: (task: T) => Promise<I | null>;
  /** The message for a worker and the buffers handed over with it. */
  request: (task: T, input: I) => { message: unknown; transfer: Transferable[] };
  /** The result in a worker's answer. */
  result: (answer: unknown) => R | null;
  /** The same work done on the page. */
  onPage: (task: T, input: I) => Promise<R | null>;
}

export interface PoolRun<T, R> {
  /** Hears each finished task, in the order the lanes finish; the lane waits for what it answers. */
  onResult: (task: T, result: R | null) => void | Promise<void>;
  workers: number;
  createWorker: () => Worker;
}

/** Half the logical processors (four assumed when unknown), at least one. */
export function poolWorkerCount(processors: number | undefined = globalThis.navigator?.hardwareConcurrency): number {
  return Math.max(1, Math.floor((processors || 8) / 2));
}

/** One worker: a task at a time, its answer awaited. A worker that fails leaves its tasks to the page. */
class Lane<T, I, R> {
  private pending: { task: T; resolve: (result: R | null) => void } | null = null;
  private broken: boolean;

  constructor(
    private readonly worker: Worker | null,
    private readonly work: PoolWork<T, I, R>,
  ) {
    this.broken = !worker;
    if (!worker) return;
    worker.onmessage = (event: MessageEvent) => this.settle(() => work.result(event.data));
    worker.onerror = (event) => {
      event.preventDefault();
      this.broken = true;
      this.settle(null);
    };
  }

  private settle(answer: (() => R | null) | null): void {
    const pending = this.pending;
    this.pending = null;
    if (!pending) return;
    if (answer) pending.resolve(answer());
    // The input went to the failed worker with its buffers: it is read again for the page.
    else
      void this.work
        .read(pending.task)
        .then((input) => (input === null ? null : this.onPage(pending.task, input)))
        .catch(() => null)
        .then(pending.resolve);
  }

  private onPage(task: T, input: I): Promise<R | null> {
    return this.work.onPage(task, input).catch(() => null);
  }

  run(task: T, input: I | null): Promise<R | null> {
    if (input === null) return Promise.resolve(null);
    if (this.broken) return this.onPage(task, input);
    return new Promise((resolve) => {
      this.pending = { task, resolve };
      const { message, transfer } = this.work.request(task, input);
      this.worker!.postMessage(message, transfer);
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
 * Works the tasks, each once, on `workers` lanes (a worker each, or the page where none can be
 * started). Every task is answered through `onResult`; a failure there ends the run with it and
 * stops the workers.
 */
export async function runInPool<T, I, R>(
  tasks: readonly T[],
  work: PoolWork<T, I, R>,
  run: PoolRun<T, R>,
): Promise<void> {
  const count = Math.min(run.workers, tasks.length);
  const lanes = Array.from({ length: count }, () => new Lane(startWorker(run.createWorker), work));
  let next = 0;
  const readNext = () => {
    if (next >= tasks.length) return null;
    const task = tasks[next++]!;
    return work
      .read(task)
      .catch(() => null)
      .then((input) => ({ task, input }));
  };
  const drive = async (lane: Lane<T, I, R>) => {
    // The next task's input is read while the current one is worked on, so the worker waits for
    // no reading.
    let ahead = readNext();
    while (ahead) {
      const { task, input } = await ahead;
      ahead = readNext();
      await run.onResult(task, await lane.run(task, input));
    }
  };
  try {
    await Promise.all(lanes.map(drive));
  } finally {
    for (const lane of lanes) lane.stop();
  }
}
