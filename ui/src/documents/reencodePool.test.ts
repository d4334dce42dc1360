import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultPoolSize, passesUnchanged, reencodeAsRead, reencodePictures } from './reencodePool';
import { isAbortError } from './workers';
import { FakeWorker, createWorker, tick, until, JPEG, PNG, picture } from './pipelineFixtures';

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

describe('re-encoding while reading', () => {
  const settings = { format: 'jpeg', quality: 80, maxWidth: 0 };
  const answer = (w: FakeWorker) => {
    const { id } = w.posted.at(-1) as { id: number };
    w.answer({ id, bytes: new Uint8Array([id]), width: 40, height: 30, mime: 'image/jpeg' });
  };

  it('feeds the workers while reading, stays the given number ahead and keeps the order without left-out pictures', async () => {
    const read: number[] = [];
    const result = reencodeAsRead(
      6,
      async (i) => {
        read.push(i);
        return i === 2 ? null : picture(`p${i}`);
      },
      settings,
      { poolSize: 2, createWorker, ahead: 3 },
    );
    // 0 and 1 are in the workers, 3 waits for one (2 was left out); 4 waits for room.
    await until(() => read.length === 4);
    await tick();
    expect(read).toEqual([0, 1, 2, 3]);
    const [w1, w2] = FakeWorker.all as [FakeWorker, FakeWorker];
    expect(w1.posted).toHaveLength(1);
    answer(w2); // 1; w2 takes 3 and reading goes on with 4
    await until(() => read.length === 5);
    expect((w2.posted[1] as { id: number }).id).toBe(3);
    answer(w1); // 0; w1 takes 4
    await until(() => read.length === 6);
    answer(w1); // 4; w1 takes 5
    answer(w2); // 3
    answer(w1); // 5
    expect(FakeWorker.all).toHaveLength(2);
    const out = await result;
    expect(out.map((p) => [p.name, p.bytes[0]])).toEqual([
      ['p0', 0],
      ['p1', 1],
      ['p3', 3],
      ['p4', 4],
      ['p5', 5],
    ]);
    expect(FakeWorker.all.every((w) => w.terminated)).toBe(true);
  });

  it('reads no further than the source bytes allow, but always one picture', async () => {
    const read: number[] = [];
    const big = (i: number) => ({ ...picture(`p${i}`), bytes: new Uint8Array(100).fill(0xff) });
    void reencodeAsRead(3, async (i) => (read.push(i), big(i)), settings, {
      poolSize: 2,
      createWorker,
      aheadBytes: 150,
    });
    await tick();
    await tick();
    expect(read).toEqual([0, 1]);
  });

  it('a failed read ends the workers with its error', async () => {
    const read = async (i: number) => {
      if (i === 1) throw new Error('read failed');
      return picture('a');
    };
    await expect(reencodeAsRead(3, read, settings, { poolSize: 2, createWorker })).rejects.toThrow('read failed');
    expect(FakeWorker.all.map((w) => w.terminated)).toEqual([true]);
  });

  it('a worker failure stops the reading; a stop during a read fails with an abort error', async () => {
    const read: number[] = [];
    const failed = reencodeAsRead(9, async (i) => (read.push(i), picture('a')), settings, {
      poolSize: 1,
      createWorker,
      ahead: 2,
    });
    await until(() => read.length === 2);
    FakeWorker.all[0]!.crash();
    await expect(failed).rejects.toThrow('Image processing failed');
    expect(read).toEqual([0, 1]);

    const stop = new AbortController();
    const stopped = reencodeAsRead(
      3,
      async () => {
        stop.abort();
        return picture('b');
      },
      settings,
      { createWorker, signal: stop.signal },
    );
    await expect(stopped).rejects.toSatisfy(isAbortError);
    expect(FakeWorker.all.every((w) => w.terminated)).toBe(true);
  });
});
