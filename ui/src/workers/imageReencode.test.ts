import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { reencode } from './imageReencode';
import type { ReencodeRequest } from './types';

// A worker re-encodes picture after picture: each picture's decoded bitmap and its canvas must be
// given back as soon as the picture is done, whether its encoding worked or not.
class FakeCanvas {
  static all: FakeCanvas[] = [];
  static failEncode = false;
  constructor(
    public width: number,
    public height: number,
  ) {
    FakeCanvas.all.push(this);
  }
  static contexts: unknown[] = [];
  getContext(_kind: string, options?: unknown) {
    FakeCanvas.contexts.push(options);
    return { fillStyle: '', imageSmoothingQuality: '', fillRect() {}, drawImage() {} };
  }
  convertToBlob() {
    if (FakeCanvas.failEncode) return Promise.reject(new Error('encode failed'));
    return Promise.resolve({ arrayBuffer: () => Promise.resolve(new Uint8Array([0xff, 0xd8, 0xff]).buffer) });
  }
}

const bitmaps: Array<{ width: number; height: number; close: ReturnType<typeof vi.fn> }> = [];
// The sizes the decoder was asked for ('natural' without one), and the natural size it gives.
const decodes: string[] = [];
let natural = [4032, 3024];

beforeEach(() => {
  FakeCanvas.all = [];
  FakeCanvas.contexts = [];
  FakeCanvas.failEncode = false;
  bitmaps.length = 0;
  decodes.length = 0;
  natural = [4032, 3024];
  vi.stubGlobal('OffscreenCanvas', FakeCanvas);
  vi.stubGlobal('createImageBitmap', (_: Blob, o?: { resizeWidth: number; resizeHeight: number }) => {
    decodes.push(o ? `${o.resizeWidth}x${o.resizeHeight}` : 'natural');
    const bitmap = { width: o?.resizeWidth ?? natural[0]!, height: o?.resizeHeight ?? natural[1]!, close: vi.fn() };
    bitmaps.push(bitmap);
    return Promise.resolve(bitmap);
  });
});
afterEach(() => vi.unstubAllGlobals());

const request: ReencodeRequest = {
  id: 1,
  bytes: new Uint8Array([0xff, 0xd8, 0xff, 1]),
  srcMime: 'image/jpeg',
  format: 'jpeg',
  quality: 80,
  maxWidth: 2016,
  width: 4032,
  height: 3024,
};

describe('re-encoding one picture', () => {
  it.each([
    ['encoded', false],
    ['failed', true],
  ])('releases the bitmap and the canvas once the picture is %s', async (_, fail) => {
    FakeCanvas.failEncode = fail;
    const done = reencode(request);
    if (fail) await expect(done).rejects.toThrow('encode failed');
    else expect(await done).toMatchObject({ width: 2016, height: 1512, mime: 'image/jpeg' });
    expect(bitmaps.map((b) => b.close.mock.calls.length)).toEqual([1]);
    expect(FakeCanvas.all.map((c) => [c.width, c.height])).toEqual([[0, 0]]);
  });
});

/** PNG bytes whose header states the given size. */
function png(width: number, height: number): Uint8Array {
  const bytes = new Uint8Array(33);
  bytes.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52]);
  new DataView(bytes.buffer).setUint32(16, width);
  new DataView(bytes.buffer).setUint32(20, height);
  return bytes;
}

describe('decoding at the target size', () => {
  const jpeg = request;
  it.each([
    [
      'a PNG stating the target size is decoded as it is',
      png(1920, 1080),
      'image/png',
      1920,
      0,
      [1920, 1080],
      ['natural'],
    ],
    ['a PNG to scale down is decoded at size', png(1920, 1080), 'image/png', 1920, 1600, [1920, 1080], ['1600x900']],
    [
      'a PNG whose header differs from the known size',
      png(1000, 500),
      'image/png',
      1920,
      0,
      [1000, 500],
      ['1920x1080'],
    ],
    [
      'a PNG decoded turned (not as its header says) again at size',
      png(1920, 1080),
      'image/png',
      1920,
      0,
      [1080, 1920],
      ['natural', '1920x1080'],
    ],
    ['a JPEG of the target size', jpeg.bytes, 'image/jpeg', 1920, 0, [1920, 1080], ['1920x1080']],
  ])('%s', async (_what, bytes, srcMime, width, maxWidth, decoded, asked) => {
    natural = decoded;
    const out = await reencode({ ...request, bytes, srcMime, width, height: (width * 9) / 16, maxWidth });
    expect(decodes).toEqual(asked);
    expect([out.width, out.height]).toEqual(maxWidth ? [1600, 900] : [1920, 1080]);
    // Every bitmap is given back, also the one decoded turned.
    expect(bitmaps.every((b) => b.close.mock.calls.length === 1)).toBe(true);
  });

  it('draws into a canvas in memory only when the picture is copied unscaled', async () => {
    natural = [1920, 1080];
    await reencode({
      ...request,
      bytes: png(1920, 1080),
      srcMime: 'image/png',
      width: 1920,
      height: 1080,
      maxWidth: 0,
    });
    await reencode({ ...request, bytes: png(1920, 1080), srcMime: 'image/png', width: 0, height: 0, maxWidth: 0 });
    // A decoder that ignores the requested size leaves the scaling to the canvas.
    vi.stubGlobal('createImageBitmap', () => Promise.resolve({ width: 4032, height: 3024, close: vi.fn() }));
    await reencode(request);
    expect(FakeCanvas.contexts).toEqual([{ willReadFrequently: true }, { willReadFrequently: true }, undefined]);
  });
});
