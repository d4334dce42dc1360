import { afterEach, describe, expect, it } from 'vitest';
import { FakeWorker, createWorker, tick } from './pipelineFixtures';
import { WorkerFailure, WorkerPool } from './workerPool';

afterEach(() => {
  FakeWorker.all = [];
});

describe('worker pool', () => {
  it('gives each worker one message at a time, replaces a failed or spent worker, and fails what is left when ended', async () => {
    const pool = new WorkerPool({ size: 2, createWorker, retireAfter: 10 });
    const answers: unknown[] = [];
    const failures: unknown[] = [];
    const run = (m: string, weight = 0) =>
      pool.run(m, [], weight).then(
        (a) => answers.push(a),
        (e) => failures.push(e),
      );
    void run('a', 10);
    void run('b');
    void run('c');
    void run('d');
    const [first, second] = FakeWorker.all;
    expect(FakeWorker.all.map((w) => w.posted)).toEqual([['a'], ['b']]);
    // A worker that has answered messages of the limit's weight is ended; the next message starts a new one.
    first!.answer('A');
    await tick();
    expect(first!.terminated).toBe(true);
    expect(FakeWorker.all[2]!.posted).toEqual(['c']);
    // A failed worker fails its own message only; the next message starts a new worker.
    second!.crash();
    await tick();
    expect(failures[0]).toBeInstanceOf(WorkerFailure);
    expect(FakeWorker.all[3]!.posted).toEqual(['d']);
    pool.end(new Error('stopped'));
    await tick();
    expect(answers).toEqual(['A']);
    expect(failures.slice(1).map((e) => (e as Error).message)).toEqual(['stopped', 'stopped']);
    expect(FakeWorker.all.every((w) => w.terminated)).toBe(true);
    await expect(pool.run('e')).rejects.toThrow('stopped');
  });

  it('fails a message with the start error when no worker can be started', async () => {
    const pool = new WorkerPool({
      size: 1,
      createWorker: () => {
        throw new Error('SecurityError: refused');
      },
    });
    const failure = await pool.run('a').catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(WorkerFailure);
    expect((failure as WorkerFailure).cause).toEqual(new Error('SecurityError: refused'));
  });
});
