import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetMediaBase } from '../api/media';
import { setBridge } from '../platform/bridge';
import { installFakeBridge, ok, fail, type FakeBridge } from '../testing/fakeBridge';
import { writePictureDocx } from './docxExport';
import { PDF_SLICE_BYTES, writePicturePdf } from './pdfExport';
import { writeDocumentStream } from './streamedFile';
import { isAbortError } from './workers';
import { FakeWorker, createWorker, tick, until, picture } from './pipelineFixtures';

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

describe('streamed documents', () => {
  const MiB = 1024 * 1024;
  const piece = (n: number, fill: number) => new Uint8Array(n).fill(fill);

  it('gathers the pieces into 4 MiB slices in order while they are made, then moves the file', async () => {
    let named = 0;
    const size = await writeDocumentStream(
      () => `/out/book-${++named}.pdf`,
      async (write) => {
        write(piece(3 * MiB, 1));
        write(piece(3 * MiB, 2));
        // The first slice is on its way before the making ends.
        await until(() => writes.length === 1);
        write(piece(5 * MiB, 3));
      },
    );
    expect(size).toBe(11 * MiB);
    expect(writes.map((x) => x.body.length)).toEqual([4 * MiB, 4 * MiB, 3 * MiB]);
    const all = new Uint8Array(size);
    writes.reduce((at, x) => (all.set(x.body, at), at + x.body.length), 0);
    expect([all[0], all[3 * MiB - 1], all[3 * MiB], all[6 * MiB - 1], all[6 * MiB], all.at(-1)]).toEqual([
      1, 1, 2, 2, 3, 3,
    ]);
    expect(named).toBe(1);
    expect(fake.namesCalled().filter((c) => c.startsWith('docx_'))).toEqual(['docx_temp_path', 'docx_finish']);
  });

  it('a failed write ends the making at its next piece and removes the file', async () => {
    vi.stubGlobal('fetch', async () => new Response('disk full', { status: 500 }));
    let pieces = 0;
    const result = writeDocumentStream('/out/a.pdf', async (write) => {
      write(piece(4 * MiB, 1));
      await tick();
      for (; pieces < 100; pieces++) {
        write(piece(MiB, 2));
        await tick();
      }
    });
    await expect(result).rejects.toThrow('Write failed (HTTP 500)');
    expect(pieces).toBeLessThan(100);
    expect(fake.namesCalled().filter((c) => c.startsWith('docx_'))).toEqual(['docx_temp_path', 'docx_abort']);
  });

  it('a stop while making, or between slices, removes the file and moves nothing', async () => {
    const making = new AbortController();
    const stoppedMaking = writeDocumentStream(
      '/out/a.pdf',
      async (write) => {
        write(piece(MiB, 1));
        making.abort();
        write(piece(1, 2));
      },
      { signal: making.signal },
    );
    await expect(stoppedMaking).rejects.toSatisfy(isAbortError);
    expect(writes).toEqual([]);

    // Each write waits to be let through, so that the stop falls between the first slice and the next.
    let release = () => {};
    vi.stubGlobal('fetch', async (url: string, init: RequestInit) => {
      writes.push({ url, body: init.body as Uint8Array });
      await new Promise<void>((resolve) => (release = resolve));
      return new Response('OK', { status: 200 });
    });
    const writing = new AbortController();
    const stoppedWriting = writeDocumentStream('/out/b.pdf', async (write) => write(piece(9 * MiB, 1)), {
      signal: writing.signal,
    });
    await until(() => writes.length === 1);
    writing.abort();
    release();
    await expect(stoppedWriting).rejects.toSatisfy(isAbortError);
    expect(writes.length).toBe(1);
    expect(fake.namesCalled().filter((c) => c.startsWith('docx_'))).toEqual([
      'docx_temp_path',
      'docx_abort',
      'docx_temp_path',
      'docx_abort',
    ]);
  });
});
