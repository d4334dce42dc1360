import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultPoolSize, passesUnchanged, reencodePictures } from './reencodePool';
import { isAbortError } from './workers';
import { FakeWorker, createWorker, tick, JPEG, PNG, picture } from './pipelineFixtures';

beforeEach(() => {
  FakeWorker.all = [];
  vi.stubGlobal('createImageBitmap', () => {});
});
afterEach(() => vi.unstubAllGlobals());

describe('re-encode pool', () => {
  it.each([
    [0, 2],
    [1, 1],
    [2, 1],
    [3, 1],
    [12, 6],
  ])('%s logical processors give %i workers', (cores, n) => {
    expect(defaultPoolSize(cores)).toBe(n);
  });

  it.each([
    ['png', 0, 4000, 3000, PNG, true],
    ['png', 4000, 4000, 3000, PNG, true],
    ['png', 1600, 4000, 3000, PNG, false],
    ['png', 0, 40, 30, JPEG, false],
    ['jpeg', 0, 40, 30, PNG, false],
    ['webp', 0, 40, 30, PNG, false],
  ])(
    'format %s, longest edge %i: a %ix%i picture %j passes unchanged: %s',
    (format, maxWidth, w, h, signature, passes) => {
      expect(passesUnchanged(picture('a', w, h, signature), { format, quality: 80, maxWidth })).toBe(passes);
    },
  );

  it('hands a whole buffer over when asked, copies a shared one and copies by default', async () => {
    const whole = picture('a', 100, 50);
    const shared = { ...picture('b', 100, 50) };
    shared.bytes = new Uint8Array([...shared.bytes, 0, 0]).subarray(0, shared.bytes.length);
    const settings = { format: 'jpeg', quality: 70, maxWidth: 0 };
    void reencodePictures([whole, shared], settings, { poolSize: 2, createWorker, handOver: true });
    void reencodePictures([whole], settings, { poolSize: 1, createWorker });
    await tick();
    expect(FakeWorker.all.map((w) => w.transfers[0])).toEqual([[whole.bytes.buffer], [], []]);
  });

  it('feeds each worker its next picture when it answers and keeps the order', async () => {
    const pictures = ['a', 'b', 'c', 'd', 'e'].map((n, i) => picture(n, 100 + i, 50));
    const progress: number[] = [];
    const result = reencodePictures(
      pictures,
      { format: 'webp', quality: 70, maxWidth: 60 },
      {
        poolSize: 2,
        createWorker,
        onProgress: (done) => progress.push(done),
      },
    );
    await tick();
    expect(FakeWorker.all).toHaveLength(2);
    const [w1, w2] = FakeWorker.all as [FakeWorker, FakeWorker];
    expect(w1.posted[0]).toEqual({
      id: 0,
      bytes: pictures[0]!.bytes,
      srcMime: 'image/jpeg',
      format: 'jpeg',
      quality: 70,
      maxWidth: 60,
      width: 100,
      height: 50,
    });
    // The requests are copied, not transferred.
    expect(w1.transfers[0]).toEqual([]);
    const reply = (w: FakeWorker, k: number) => {
      const id = (w.posted[k] as { id: number }).id;
      w.answer({ id, bytes: new Uint8Array([id]), width: 60, height: 30, mime: 'image/jpeg' });
    };
    reply(w2, 0); // b
    expect((w2.posted[1] as { id: number }).id).toBe(2);
    reply(w2, 1); // c
    reply(w1, 0); // a
    reply(w1, 1); // e (3 went to w2)
    reply(w2, 2); // d
    const out = await result;
    expect(out.map((p) => [p.name, p.bytes[0]])).toEqual([
      ['a', 0],
      ['b', 1],
      ['c', 2],
      ['d', 3],
      ['e', 4],
    ]);
    expect(progress).toEqual([1, 2, 3, 4, 5]);
    expect(FakeWorker.all.every((w) => w.terminated)).toBe(true);
  });

  it('replaces a worker once its pictures reach the decoded budget, keeping the pool size and the order', async () => {
    // 100 x 50 pictures decode to 20,000 bytes each: a budget of 40,000 gives each worker two.
    const pictures = ['a', 'b', 'c', 'd', 'e'].map((n) => picture(n, 100, 50));
    const result = reencodePictures(
      pictures,
      { format: 'jpeg', quality: 70, maxWidth: 0 },
      { poolSize: 2, createWorker, workerDecodedBytes: 40_000 },
    );
    await tick();
    const answerLast = (w: FakeWorker) => {
      const id = (w.posted.at(-1) as { id: number }).id;
      w.answer({ id, bytes: new Uint8Array([id]), width: 100, height: 50, mime: 'image/jpeg' });
    };
    const [w1, w2] = FakeWorker.all as [FakeWorker, FakeWorker];
    answerLast(w1); // a
    answerLast(w1); // c, w1 has reached its budget
    expect(w1.terminated).toBe(true);
    expect(FakeWorker.all.filter((w) => !w.terminated)).toHaveLength(2);
    answerLast(w2); // b
    answerLast(FakeWorker.all[2]!); // e went to the new worker after d went to w2
    answerLast(w2); // d: the last answer ends the pool without starting another worker
    const out = await result;
    expect(out.map((p) => p.bytes[0])).toEqual([0, 1, 2, 3, 4]);
    expect(FakeWorker.all.map((w) => w.posted.length)).toEqual([2, 2, 1]);
    expect(FakeWorker.all.every((w) => w.terminated)).toBe(true);
  });

  it('passing pictures need no worker; the rest run in a pool no larger than the work', async () => {
    const png = picture('p', 40, 30, PNG);
    const result = reencodePictures(
      [png, picture('j')],
      { format: 'png', quality: 80, maxWidth: 0 },
      { poolSize: 4, createWorker },
    );
    await tick();
    expect(FakeWorker.all).toHaveLength(1);
    FakeWorker.all[0]!.answer({ id: 1, bytes: new Uint8Array([9]), width: 40, height: 30, mime: 'image/png' });
    const out = await result;
    expect(out[0]).toEqual(png);
    expect(out[1]!.bytes).toEqual(new Uint8Array([9]));
  });

  it.each([
    [
      'an error answer fails with its text',
      (w: FakeWorker) => w.answer({ id: 0, error: 'InvalidStateError: bad image' }),
      'InvalidStateError: bad image',
    ],
    ['a failed worker fails with the processing failure', (w: FakeWorker) => w.crash(), 'Image processing failed'],
  ])('%s and ends every worker', async (_what, act, message) => {
    const result = reencodePictures(
      [picture('a'), picture('b')],
      { format: 'jpeg', quality: 80, maxWidth: 0 },
      { poolSize: 2, createWorker },
    );
    await tick();
    act(FakeWorker.all[0]!);
    await expect(result).rejects.toThrow(message);
    expect(FakeWorker.all.every((w) => w.terminated)).toBe(true);
  });

  it('a worker that cannot be started fails the step and ends the ones started', async () => {
    let n = 0;
    const flaky = () => {
      n += 1;
      if (n === 2) throw new Error('SecurityError: refused');
      return createWorker();
    };
    const result = reencodePictures(
      [picture('a'), picture('b')],
      { format: 'jpeg', quality: 80, maxWidth: 0 },
      { poolSize: 2, createWorker: flaky },
    );
    await expect(result).rejects.toThrow('SecurityError: refused');
    expect(FakeWorker.all.map((w) => w.terminated)).toEqual([true]);
  });

  it('a stop ends the workers with an abort error', async () => {
    const stop = new AbortController();
    const result = reencodePictures(
      [picture('a')],
      { format: 'jpeg', quality: 80, maxWidth: 0 },
      { createWorker, signal: stop.signal },
    );
    await tick();
    stop.abort();
    await expect(result).rejects.toSatisfy(isAbortError);
    expect(FakeWorker.all[0]!.terminated).toBe(true);
  });
});
