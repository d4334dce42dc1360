import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { canvasJpegOfFile } from '../api/media';
import type { PictureFile } from './fileJpegs';
import { passesUnchanged, reencodeAsRead, reencodePictures } from './reencodePool';
import { isAbortError } from './workers';
import { poolSize } from './workerPool';
import { FakeWorker, createWorker, tick, until, JPEG, PNG, picture } from './pipelineFixtures';

vi.mock('../api/media', () => ({ canvasJpegOfFile: vi.fn() }));
const fromCore = vi.mocked(canvasJpegOfFile);

beforeEach(() => {
  FakeWorker.all = [];
  fromCore.mockReset();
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
    expect(poolSize(cores)).toBe(n);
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

describe('pictures named by their files', () => {
  const settings = { format: 'jpeg', quality: 80, maxWidth: 0 };
  // The start of a JPEG whose frame header states w x h.
  const jpegOf = (w: number, h: number) =>
    new Uint8Array([0xff, 0xd8, 0xff, 0xc0, 0, 17, 8, h >> 8, h & 255, w >> 8, w & 255, 3, 0, 0, 0, 0, 0, 0]);
  const loads: string[] = [];
  const file = (name: string): PictureFile => ({
    name,
    path: `/shots/${name}.png`,
    width: 40,
    height: 30,
    load: async () => (loads.push(name), picture(name, 40, 30, PNG)),
  });
  // Answers `count` pictures posted to the workers, each as it comes.
  const answerAll = async (count: number) => {
    const answered = new Map<FakeWorker, number>();
    const waiting = () => FakeWorker.all.find((w) => w.posted.length > (answered.get(w) ?? 0));
    for (let n = 0; n < count; n += 1) {
      await until(() => waiting() !== undefined);
      const w = waiting()!;
      const k = answered.get(w) ?? 0;
      answered.set(w, k + 1);
      const { id } = w.posted[k] as { id: number };
      w.answer({ id, bytes: new Uint8Array([id]), width: 40, height: 30, mime: 'image/jpeg' });
    }
  };
  beforeEach(() => (loads.length = 0));

  it('the core makes the JPEG of a file kept at its size; one it leaves or makes at another size goes to the workers', async () => {
    fromCore.mockImplementation(async (path) =>
      path.includes('made') ? jpegOf(40, 30) : path.includes('other') ? jpegOf(41, 30) : null,
    );
    const sources = [file('made'), file('left'), file('other'), picture('bytes'), file('made2')];
    const result = reencodeAsRead(sources.length, async (i) => sources[i]!, settings, { poolSize: 2, createWorker });
    await answerAll(3);
    const out = await result;
    expect(out.map((p) => [p.name, p.mime])).toEqual([
      ['made', 'image/jpeg'],
      ['left', 'image/jpeg'],
      ['other', 'image/jpeg'],
      ['bytes', 'image/jpeg'],
      ['made2', 'image/jpeg'],
    ]);
    expect(out[0]!.bytes).toEqual(jpegOf(40, 30));
    expect([out[0]!.width, out[0]!.height]).toEqual([40, 30]);
    expect(loads.sort()).toEqual(['left', 'other']);
    expect(fromCore.mock.calls.map(([path, quality]) => [path, quality])).toEqual(
      ['made', 'left', 'other', 'made2'].map((n) => [`/shots/${n}.png`, 80]),
    );
  });

  it.each([
    ['PNG asked for (the PNG passes as it is)', { format: 'png', quality: 80, maxWidth: 0 }],
    ['a quality the canvas would round', { format: 'jpeg', quality: 80.5, maxWidth: 0 }],
    ['a quality beyond 100', { format: 'jpeg', quality: 101, maxWidth: 0 }],
  ])('%s: the file is loaded for the workers, the core not asked', async (_, s) => {
    const result = reencodeAsRead(1, async () => file('a'), s, { poolSize: 1, createWorker });
    await answerAll(s.format === 'png' ? 0 : 1);
    await result;
    expect(fromCore).not.toHaveBeenCalled();
    expect(loads).toEqual(['a']);
  });

  it('a bound that shrinks the picture asks the core for the reduced size; an answer of another size goes to the workers', async () => {
    fromCore.mockImplementation(async (path) => (path.includes('made') ? jpegOf(20, 15) : jpegOf(40, 30)));
    const sources = [file('made'), file('other')];
    const bounded = { ...settings, maxWidth: 20 };
    const result = reencodeAsRead(2, async (i) => sources[i]!, bounded, { poolSize: 1, createWorker });
    await answerAll(1);
    const out = await result;
    expect(out.map((p) => [p.name, p.width, p.height])).toEqual([
      ['made', 20, 15],
      ['other', 40, 30],
    ]);
    expect(out[0]!.bytes).toEqual(jpegOf(20, 15));
    expect(loads).toEqual(['other']);
    expect(fromCore.mock.calls.map(([path, , , size]) => [path, size])).toEqual([
      ['/shots/made.png', { width: 20, height: 15 }],
      ['/shots/other.png', { width: 20, height: 15 }],
    ]);
  });

  it('no more files are with the core at once than the logical processors, whatever the pool', async () => {
    vi.stubGlobal('navigator', { hardwareConcurrency: 2 });
    const pending: Array<() => void> = [];
    fromCore.mockImplementation(() => new Promise((resolve) => pending.push(() => resolve(jpegOf(40, 30)))));
    const result = reencodeAsRead(5, async (i) => file(`f${i}`), settings, { poolSize: 1, createWorker });
    await until(() => pending.length === 2);
    await tick();
    expect(pending).toHaveLength(2);
    pending.shift()!();
    await until(() => pending.length === 2 && fromCore.mock.calls.length === 3);
    while (fromCore.mock.calls.length < 5 || pending.length > 0) {
      await until(() => pending.length > 0);
      pending.shift()!();
      await tick();
    }
    expect((await result).map((p) => p.name)).toEqual(['f0', 'f1', 'f2', 'f3', 'f4']);
  });

  it("a failed load fails the run with its error; a stop during the core's work with an abort error", async () => {
    fromCore.mockResolvedValue(null);
    const broken = { ...file('a'), load: () => Promise.reject(new Error('read failed')) };
    await expect(reencodeAsRead(2, async () => broken, settings, { poolSize: 1, createWorker })).rejects.toThrow(
      'read failed',
    );

    const stop = new AbortController();
    fromCore.mockImplementation(async () => {
      stop.abort();
      throw new DOMException('stopped', 'AbortError');
    });
    await expect(
      reencodeAsRead(3, async () => file('b'), settings, { poolSize: 1, createWorker, signal: stop.signal }),
    ).rejects.toSatisfy(isAbortError);
  });
});
