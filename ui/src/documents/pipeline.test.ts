import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetMediaBase } from '../api/media';
import { setBridge } from '../platform/bridge';
import { installFakeBridge, ok, fail, type FakeBridge } from '../testing/fakeBridge';
import type { PictureImage } from '../workers/types';
import { writePictureDocx } from './docxExport';
import { PDF_SLICE_BYTES, writePicturePdf } from './pdfExport';
import { defaultPoolSize, passesUnchanged, reencodePictures } from './reencodePool';
import { isAbortError } from './workers';

/** A stand-in worker: the test answers the messages the page posts. */
class FakeWorker {
  static all: FakeWorker[] = [];
  posted: unknown[] = [];
  transfers: unknown[][] = [];
  terminated = false;
  onmessage: ((e: MessageEvent) => void) | null = null;
  onerror: ((e: ErrorEvent) => void) | null = null;
  constructor() {
    FakeWorker.all.push(this);
  }
  postMessage(m: unknown, transfer: unknown[] = []) {
    this.posted.push(m);
    this.transfers.push(transfer);
  }
  terminate() {
    this.terminated = true;
  }
  answer(data: unknown) {
    this.onmessage?.({ data } as MessageEvent);
  }
  crash() {
    this.onerror?.({} as ErrorEvent);
  }
}
const createWorker = () => new FakeWorker() as unknown as Worker;
const tick = () => new Promise((r) => setTimeout(r, 0));
const until = async (check: () => boolean) => {
  for (let i = 0; i < 200 && !check(); i += 1) await tick();
  expect(check()).toBe(true);
};

const JPEG = [0xff, 0xd8, 0xff, 1];
const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const picture = (name: string, width = 40, height = 30, signature = JPEG): PictureImage => ({
  name,
  bytes: new Uint8Array(signature),
  width,
  height,
  mime: signature === PNG ? 'image/png' : 'image/jpeg',
});

let fake: FakeBridge;
let writes: Array<{ url: string; body: Uint8Array }>;
beforeEach(() => {
  FakeWorker.all = [];
  resetMediaBase();
  fake = installFakeBridge();
  fake.commands.media_server_base = () => ok('http://127.0.0.1:9/tok');
  fake.commands.docx_temp_path = () => ok('/tmp/vellicor-docx/docx-1.tmp');
  writes = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit) => {
      writes.push({ url, body: init.body as Uint8Array });
      return new Response('OK', { status: 200 });
    }),
  );
  vi.stubGlobal('createImageBitmap', () => {});
});
afterEach(() => {
  setBridge(null);
  vi.unstubAllGlobals();
});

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

describe('DOCX writing', () => {
  const chunk = (n: number, fill: number) => ({ type: 'chunk', data: new Uint8Array(n).fill(fill) });

  it('appends the chunks in order, then moves the file to its name', async () => {
    const images = [picture('a'), picture('b')];
    const written: number[] = [];
    const result = writePictureDocx(images, { cols: 2, rows: 3, marginPt: 36 }, '/out/证据.docx', {
      createWorker,
      onWritten: (n) => written.push(n),
    });
    await until(() => FakeWorker.all.length === 1 && FakeWorker.all[0]!.posted.length === 1);
    const w = FakeWorker.all[0]!;
    expect(w.posted[0]).toEqual({ images, opts: { cols: 2, rows: 3, marginPt: 36 } });
    expect(w.transfers[0]).toEqual([images[0]!.bytes.buffer, images[1]!.bytes.buffer]);
    w.answer(chunk(3, 1));
    w.answer(chunk(2, 2));
    w.answer({ type: 'done' });
    await result;
    expect(writes.map((x) => [x.url, Array.from(x.body)])).toEqual([
      ['http://127.0.0.1:9/tok/stream?path=%2Ftmp%2Fvellicor-docx%2Fdocx-1.tmp&append=1', [1, 1, 1]],
      ['http://127.0.0.1:9/tok/stream?path=%2Ftmp%2Fvellicor-docx%2Fdocx-1.tmp&append=1', [2, 2]],
    ]);
    expect(written).toEqual([3, 5]);
    expect(fake.calls.filter((c) => c.cmd.startsWith('docx_'))).toEqual([
      { cmd: 'docx_temp_path', args: {} },
      { cmd: 'docx_finish', args: { docx_path: '/tmp/vellicor-docx/docx-1.tmp', out_path: '/out/证据.docx' } },
    ]);
    expect(w.terminated).toBe(true);
  });

  it.each([
    ['a worker error', (w: FakeWorker) => w.answer({ type: 'error', error: 'RangeError: x' }), 'RangeError: x'],
    ['a failed worker', (w: FakeWorker) => w.crash(), 'Failed to package the .docx file'],
    ['a cancelled build', (w: FakeWorker) => w.answer({ type: 'cancelled' }), '已中止'],
  ])('%s removes the temporary file', async (_what, act, message) => {
    const result = writePictureDocx([picture('a')], { cols: 1, rows: 1, marginPt: 36 }, '/out/a.docx', {
      createWorker,
    });
    await until(() => FakeWorker.all[0]?.posted.length === 1);
    FakeWorker.all[0]!.answer(chunk(3, 1));
    act(FakeWorker.all[0]!);
    await expect(result).rejects.toThrow(message);
    expect(fake.namesCalled().filter((c) => c.startsWith('docx_'))).toEqual(['docx_temp_path', 'docx_abort']);
  });

  it('a failed write ends the document with its text; a failed move removes the file', async () => {
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response('no', { status: 500 })),
    );
    const result = writePictureDocx([picture('a')], { cols: 1, rows: 1, marginPt: 36 }, '/out/a.docx', {
      createWorker,
    });
    await until(() => FakeWorker.all[0]?.posted.length === 1);
    FakeWorker.all[0]!.answer(chunk(3, 1));
    await expect(result).rejects.toThrow('[writeBytesHttp] Write failed (HTTP 500)');
    expect(fake.namesCalled().filter((c) => c.startsWith('docx_'))).toEqual(['docx_temp_path', 'docx_abort']);

    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response('OK', { status: 200 })),
    );
    fake.commands.docx_finish = () => fail({ code: 'FILE.MOVE_FAILED', detail: 'busy' });
    const second = writePictureDocx([picture('b')], { cols: 1, rows: 1, marginPt: 36 }, '/out/b.docx', {
      createWorker,
    });
    await until(() => FakeWorker.all[1]?.posted.length === 1);
    FakeWorker.all[1]!.answer({ type: 'done' });
    await expect(second).rejects.toMatchObject({ code: 'FILE.MOVE_FAILED' });
    expect(
      fake
        .namesCalled()
        .filter((c) => c.startsWith('docx_'))
        .slice(2),
    ).toEqual(['docx_temp_path', 'docx_finish', 'docx_abort']);
  });

  it('a stop asks the worker to abort and removes the file after the writes in flight', async () => {
    let release: () => void = () => {};
    vi.stubGlobal(
      'fetch',
      vi.fn(() => new Promise<Response>((r) => (release = () => r(new Response('OK', { status: 200 }))))),
    );
    const stop = new AbortController();
    const result = writePictureDocx([picture('a')], { cols: 1, rows: 1, marginPt: 36 }, '/out/a.docx', {
      createWorker,
      signal: stop.signal,
    });
    await until(() => FakeWorker.all[0]?.posted.length === 1);
    const w = FakeWorker.all[0]!;
    w.answer(chunk(3, 1));
    await until(() => (fetch as unknown as { mock: { calls: unknown[] } }).mock.calls.length === 1);
    stop.abort();
    expect(w.posted[1]).toEqual({ type: 'abort' });
    await tick();
    expect(fake.namesCalled()).not.toContain('docx_abort');
    release();
    await expect(result).rejects.toSatisfy(isAbortError);
    expect(fake.namesCalled().at(-1)).toBe('docx_abort');
  });
});

describe('PDF writing', () => {
  it('writes the answer in 4 MiB slices after the worker is done, then moves it', async () => {
    const result = writePicturePdf([picture('a')], { cols: 3, rows: 2, marginPt: 30 }, '/out/a.pdf', { createWorker });
    await tick();
    const w = FakeWorker.all[0]!;
    expect((w.posted[0] as { id: number }).id).toBe(1);
    expect(fake.namesCalled()).not.toContain('docx_temp_path');
    w.answer({ id: 1, bytes: new Uint8Array(PDF_SLICE_BYTES * 2 + 5) });
    await result;
    expect(writes.map((x) => x.body.length)).toEqual([PDF_SLICE_BYTES, PDF_SLICE_BYTES, 5]);
    expect(fake.namesCalled().filter((c) => c.startsWith('docx_'))).toEqual(['docx_temp_path', 'docx_finish']);
    expect(w.terminated).toBe(true);
  });

  it('an error answer fails before any file is made; a stop terminates the worker', async () => {
    const failed = writePicturePdf([picture('a')], { cols: 1, rows: 1, marginPt: 30 }, '/out/a.pdf', { createWorker });
    await tick();
    FakeWorker.all[0]!.answer({ id: 1, error: 'Error: bad jpeg' });
    await expect(failed).rejects.toThrow('Error: bad jpeg');
    const stop = new AbortController();
    const stopped = writePicturePdf([picture('b')], { cols: 1, rows: 1, marginPt: 30 }, '/out/b.pdf', {
      createWorker,
      signal: stop.signal,
    });
    await tick();
    stop.abort();
    await expect(stopped).rejects.toSatisfy(isAbortError);
    expect(FakeWorker.all[1]!.terminated).toBe(true);
    expect(fake.namesCalled().filter((c) => c.startsWith('docx_'))).toEqual([]);
  });
});
