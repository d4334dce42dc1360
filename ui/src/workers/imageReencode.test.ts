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
  getContext() {
    return { fillStyle: '', imageSmoothingQuality: '', fillRect() {}, drawImage() {} };
  }
  convertToBlob() {
    if (FakeCanvas.failEncode) return Promise.reject(new Error('encode failed'));
    return Promise.resolve({ arrayBuffer: () => Promise.resolve(new Uint8Array([0xff, 0xd8, 0xff]).buffer) });
  }
}

const bitmaps: Array<{ width: number; height: number; close: ReturnType<typeof vi.fn> }> = [];

beforeEach(() => {
  FakeCanvas.all = [];
  FakeCanvas.failEncode = false;
  bitmaps.length = 0;
  vi.stubGlobal('OffscreenCanvas', FakeCanvas);
  vi.stubGlobal('createImageBitmap', (_: Blob, o?: { resizeWidth: number; resizeHeight: number }) => {
    const bitmap = { width: o?.resizeWidth ?? 4032, height: o?.resizeHeight ?? 3024, close: vi.fn() };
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
