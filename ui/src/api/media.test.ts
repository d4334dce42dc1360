import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setBridge } from '../platform/bridge';
import { fail, installFakeBridge, ok, type FakeBridge } from '../testing/fakeBridge';
import { base64ToBytes, reencodeSize, sniffImageMime } from './imageBytes';
import {
  canvasJpegOfFile,
  fetchImageBytes,
  mediaStreamUrl,
  resetMediaBase,
  writeBytesHttp,
  writeFramePng,
} from './media';

let fake: FakeBridge;
beforeEach(() => {
  resetMediaBase();
  fake = installFakeBridge();
  fake.commands.media_server_base = () => ok('http://127.0.0.1:9/tok');
});
afterEach(() => {
  setBridge(null);
  vi.unstubAllGlobals();
});

describe('media server access', () => {
  it('asks for the base once and percent-encodes the path', async () => {
    expect(await mediaStreamUrl('/a b/案.png')).toBe('http://127.0.0.1:9/tok/stream?path=%2Fa%20b%2F%E6%A1%88.png');
    await mediaStreamUrl('/x');
    expect(fake.namesCalled()).toEqual(['media_server_base']);
  });

  it('writeBytesHttp posts raw bytes as text/plain with the append flag', async () => {
    const fetchMock = vi.fn(async () => new Response('OK', { status: 200 }));
    vi.stubGlobal('fetch', fetchMock);
    await writeBytesHttp('/o/d.docx', new Uint8Array([1, 2]), true);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    const [url, init] = fetchMock.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe('http://127.0.0.1:9/tok/stream?path=%2Fo%2Fd.docx&append=1');
    expect(init.method).toBe('POST');
    expect(init.headers).toEqual({ 'Content-Type': 'text/plain' });
  });

  it("writeFramePng posts a frame's pixels with its size, replacing the file", async () => {
    const fetchMock = vi.fn(async () => new Response('OK', { status: 200 }));
    vi.stubGlobal('fetch', fetchMock);
    const pixels = new Uint8ClampedArray(2 * 3 * 4);
    await writeFramePng('/raw/cam@1.00.png', pixels, 2, 3);
    const [url, init] = fetchMock.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe('http://127.0.0.1:9/tok/stream?path=%2Fraw%2Fcam%401.00.png&rgba=2x3');
    expect(init.body).toBe(pixels);
  });

  it('writeBytesHttp fails after one request on a refusal status', async () => {
    const fetchMock = vi.fn(async () => new Response('forbidden', { status: 403 }));
    vi.stubGlobal('fetch', fetchMock);
    await expect(writeBytesHttp('/o', new Uint8Array([1]))).rejects.toThrow('[writeBytesHttp] Write failed (HTTP 403)');
    expect(fetchMock).toHaveBeenCalledTimes(1);
  });

  it('writeBytesHttp retries a thrown request once', async () => {
    const refused = vi.fn(async () => {
      throw new TypeError('connection refused');
    });
    vi.stubGlobal('fetch', refused);
    await expect(writeBytesHttp('/o', new Uint8Array([1]))).rejects.toThrow(
      '[writeBytesHttp.fetch] connection refused',
    );
    expect(refused).toHaveBeenCalledTimes(2);

    const flaky = vi.fn().mockRejectedValueOnce(new TypeError('reset')).mockResolvedValueOnce(new Response('OK'));
    vi.stubGlobal('fetch', flaky);
    await writeBytesHttp('/o', new Uint8Array([1]));
    expect(flaky).toHaveBeenCalledTimes(2);
  });

  it('writeBytesHttp names a missing media base', async () => {
    fake.commands.media_server_base = () => fail({ code: 'UNKNOWN', detail: 'no server' });
    await expect(writeBytesHttp('/o', new Uint8Array([1]))).rejects.toThrow('[writeBytesHttp.mediaBase] no server');
  });

  it('fetchImageBytes reads bytes and sniffs the type', async () => {
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response(new Uint8Array([0xff, 0xd8, 0xff, 0xe0]))),
    );
    const got = await fetchImageBytes('/a.jpg');
    expect([got.mime, got.bytes.length]).toEqual(['image/jpeg', 4]);
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response('', { status: 404 })),
    );
    await expect(fetchImageBytes('/a.jpg')).rejects.toThrow('Failed to read image (HTTP 404)');
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => Promise.reject(new TypeError('down'))),
    );
    await expect(fetchImageBytes('/a.jpg')).rejects.toThrow('[fetchImageBytes] down');
  });

  it("canvasJpegOfFile asks the core for a file's JPEG; a refusal or an unreachable core gives null, a stop throws", async () => {
    const made = vi.fn(async () => new Response(new Uint8Array([0xff, 0xd8, 7])));
    vi.stubGlobal('fetch', made);
    expect(await canvasJpegOfFile('/c/案 1.png', 80)).toEqual(new Uint8Array([0xff, 0xd8, 7]));
    expect((made.mock.calls[0] as unknown[])[0]).toBe(
      'http://127.0.0.1:9/tok/encode?path=%2Fc%2F%E6%A1%88%201.png&jpeg=80',
    );
    await canvasJpegOfFile('/c/a.png', 75, undefined, { width: 640, height: 360 });
    expect((made.mock.calls[1] as unknown[])[0]).toBe(
      'http://127.0.0.1:9/tok/encode?path=%2Fc%2Fa.png&jpeg=75&size=640x360',
    );
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response('422 unsupported image: not opaque', { status: 422 })),
    );
    expect(await canvasJpegOfFile('/c/a.png', 80)).toBeNull();
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => Promise.reject(new TypeError('down'))),
    );
    expect(await canvasJpegOfFile('/c/a.png', 80)).toBeNull();
    const stop = new AbortController();
    stop.abort();
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => Promise.reject(new DOMException('stopped', 'AbortError'))),
    );
    await expect(canvasJpegOfFile('/c/a.png', 80, stop.signal)).rejects.toThrow('stopped');
    resetMediaBase();
    fake.commands.media_server_base = () => fail({ code: 'UNKNOWN', detail: 'no server' });
    expect(await canvasJpegOfFile('/c/a.png', 80)).toBeNull();
  });
});

describe('conversions', () => {
  const bytes = (...parts: Array<string | number[]>) =>
    new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...p].map((c) => c.charCodeAt(0)) : p)));
  it.each([
    [bytes([0x89], 'PNG', [0x0d, 0x0a, 0x1a, 0x0a]), 'image/png'],
    [bytes([0xff, 0xd8, 0xff]), 'image/jpeg'],
    [bytes('RIFF', [0, 0, 0, 0], 'WEBP'), 'image/webp'],
    [bytes('RIFF', [0, 0, 0, 0], 'WAVE'), 'image/png'],
    [bytes('GIF89a'), 'image/gif'],
    [bytes('GIF87a'), 'image/gif'],
    [bytes('BM'), 'image/bmp'],
    [bytes('xyz'), 'image/png'],
  ])('sniff %#', (b, mime) => {
    expect(sniffImageMime(b)).toBe(mime);
  });

  it('base64ToBytes accepts bare text and data URLs', () => {
    expect([...base64ToBytes('AQID')]).toEqual([1, 2, 3]);
    expect([...base64ToBytes('data:image/png;base64,AQID')]).toEqual([1, 2, 3]);
  });

  it.each([
    [4000, 3000, 2000, [2000, 1500]],
    [3000, 4000, 2000, [1500, 2000]],
    [1000, 500, 2000, [1000, 500]],
    [1000, 500, 0, [1000, 500]],
    [333, 1000, 100, [33, 100]],
  ])('reencodeSize %i x %i to %i', (w, h, max, size) => {
    expect(reencodeSize(w, h, max)).toEqual(size);
  });
});
