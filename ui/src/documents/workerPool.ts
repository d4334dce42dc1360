// The page's one pool of background workers, behind every document: pictures re-encoded for the
// rule export and the images tool, shots drawn for the book's DOCX, the book's PDF pages. Each
// worker is given one message at a time and its answer awaited; messages wait in order for a free
// worker, and workers are started only when there is work for them.

/** The logical processors, four assumed when unknown. */
export function processorCount(processors: number | undefined = globalThis.navigator?.hardwareConcurrency): number {
  return processors || 4;
}

/** Workers in a pool: half the logical processors (four assumed when unknown), at least one. */
export function poolSize(processors: number | undefined = globalThis.navigator?.hardwareConcurrency): number {
  return Math.max(1, Math.floor(processorCount(processors) / 2));
}

/**
 * A message that no worker answered: its worker failed (`cause` undefined) or could not be started
 * (`cause` the error of the start).
 */
export class WorkerFailure extends Error {
  constructor(readonly cause?: unknown) {
    super('worker failed');
    this.name = 'WorkerFailure';
  }
}

export interface WorkerPoolOptions {
  size: number;
  createWorker: () => Worker;
  /**
   * A worker is replaced once the weights of the messages it answered add up to this: what a
   * worker has used is otherwise given back only when its collector runs, and ending the worker
   * gives all of it back at once. No limit by default.
   */
  retireAfter?: number;
}

interface Job {
  message: unknown;
  transfer: Transferable[];
  weight: number;
  resolve: (answer: unknown) => void;
  reject: (error: unknown) => void;
}

export class WorkerPool {
  private readonly idle: Worker[] = [];
  private readonly all = new Set<Worker>();
  private readonly queue: Job[] = [];
  private readonly busy = new Map<Worker, Job>();
  private readonly spent = new Map<Worker, number>();
  private ended: unknown = undefined;

  constructor(private readonly options: WorkerPoolOptions) {}

  /**
   * Posts the message (with the buffers handed over) to the next free worker and answers the data
   * of its answer. Fails with `WorkerFailure` when its worker fails or cannot be started (the
   * other workers go on), and with the pool's error once the pool is ended.
   */
  run<A>(message: unknown, transfer: Transferable[] = [], weight = 0): Promise<A> {
    if (this.ended !== undefined) return Promise.reject(this.ended);
    return new Promise<A>((resolve, reject) => {
      this.queue.push({ message, transfer, weight, resolve: resolve as (a: unknown) => void, reject });
      this.dispatch();
    });
  }

  /** Ends every worker; waiting and running messages and later ones fail with the error. */
  end(error: unknown = new Error('pool ended')): void {
    if (this.ended !== undefined) return;
    this.ended = error;
    const jobs = [...this.queue, ...this.busy.values()];
    this.queue.length = 0;
    this.busy.clear();
    for (const w of this.all) w.terminate();
    this.all.clear();
    this.idle.length = 0;
    for (const job of jobs) job.reject(error);
  }

  private dispatch(): void {
    while (this.queue.length > 0 && this.ended === undefined) {
      const worker = this.idle.pop() ?? (this.all.size < this.options.size ? this.start() : null);
      if (worker === null) return;
      const job = this.queue.shift()!;
      if (worker instanceof WorkerFailure) {
        job.reject(worker);
        continue;
      }
      this.busy.set(worker, job);
      worker.postMessage(job.message, job.transfer);
    }
  }

  private drop(worker: Worker): void {
    worker.terminate();
    this.all.delete(worker);
    this.spent.delete(worker);
  }

  // A new worker, or the failure of its start.
  private start(): Worker | WorkerFailure {
    let worker: Worker;
    try {
      worker = this.options.createWorker();
    } catch (e) {
      return new WorkerFailure(e);
    }
    this.all.add(worker);
    worker.onmessage = (event: MessageEvent) => {
      const job = this.busy.get(worker);
      if (!job) return;
      this.busy.delete(worker);
      const spent = (this.spent.get(worker) ?? 0) + job.weight;
      if (spent >= (this.options.retireAfter ?? Infinity)) this.drop(worker);
      else {
        this.spent.set(worker, spent);
        this.idle.push(worker);
      }
      job.resolve(event.data);
      this.dispatch();
    };
    worker.onerror = (event: Event) => {
      event.preventDefault?.();
      const job = this.busy.get(worker);
      this.busy.delete(worker);
      this.drop(worker);
      job?.reject(new WorkerFailure());
      this.dispatch();
    };
    return worker;
  }
}

/** One kind of work for `runInPool`: how a task's input is read, handed to a worker, answered and done on the page. */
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
  /** Hears each finished task, in the order they finish; the task's lane waits for what it answers. */
  onResult: (task: T, result: R | null) => void | Promise<void>;
  workers: number;
  createWorker: () => Worker;
}

/**
 * Works the tasks, each once, on `workers` lanes of a pool. Each lane reads its next task's input
 * while the current one is worked on, so that no worker waits for reading. Where the page has no
 * workers, or once a worker failed or could not be started, the tasks are done on the page itself
 * by the same code, so the result does not depend on where it ran. Every task is answered through
 * `onResult`; a failure there ends the run with it and ends the workers.
 */
export async function runInPool<T, I, R>(
  tasks: readonly T[],
  work: PoolWork<T, I, R>,
  run: PoolRun<T, R>,
): Promise<void> {
  const lanes = Math.min(run.workers, tasks.length);
  const pool = typeof Worker === 'function' ? new WorkerPool({ size: lanes, createWorker: run.createWorker }) : null;
  let broken = pool === null;
  const onPage = (task: T, input: I) => work.onPage(task, input).catch(() => null);
  const perform = async (task: T, input: I | null): Promise<R | null> => {
    if (input === null) return null;
    if (broken) return onPage(task, input);
    const { message, transfer } = work.request(task, input);
    try {
      return work.result(await pool!.run(message, transfer));
    } catch (e) {
      if (!(e instanceof WorkerFailure)) throw e;
      broken = true;
      // The input went to the failed worker with its buffers: it is read again for the page.
      const again = await work.read(task).catch(() => null);
      return again === null ? null : onPage(task, again);
    }
  };
  let next = 0;
  const readNext = () => {
    if (next >= tasks.length) return null;
    const task = tasks[next++]!;
    return work
      .read(task)
      .catch(() => null)
      .then((input) => ({ task, input }));
  };
  const drive = async () => {
    let ahead = readNext();
    while (ahead) {
      const { task, input } = await ahead;
      ahead = readNext();
      await run.onResult(task, await perform(task, input));
    }
  };
  try {
    await Promise.all(Array.from({ length: lanes }, drive));
  } finally {
    pool?.end();
  }
}
