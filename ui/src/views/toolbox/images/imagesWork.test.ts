import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ReencodeRun, ReencodeSettings } from '../../../documents/reencodePool';
import type { PictureImage } from '../../../workers/types';
import { byFileName, reencodeInBatches, type LoadedImage } from './imagesWork';

const fetched: string[] = [];
vi.mock('../../../api/media', () => ({
  fetchImageBytes: async (path: string) => {
    fetched.push(path);
    return { bytes: new Uint8Array(40), mime: 'image/jpeg' };
  },
}));

const batches: Array<{ names: string[]; fetchedBefore: number; bounds: number[] }> = [];
vi.mock('../../../documents/reencodePool', () => ({
  reencodePictures: async (pictures: PictureImage[], s: ReencodeSettings, run: ReencodeRun) => {
    batches.push({
      names: pictures.map((p) => p.name),
      fetchedBefore: fetched.length,
      bounds: pictures.map((p) => s.maxWidthOf!(p)),
    });
    pictures.forEach((_, i) => run.onProgress?.(i + 1, pictures.length));
    return pictures.map((p) => ({ ...p, bytes: new Uint8Array(1), mime: 'image/jpeg' }));
  },
}));

const image = (n: number, width = 4000, height = 3000): LoadedImage => ({
  name: `p${n}.jpg`,
  path: `/pics/p${n}.jpg`,
  width,
  height,
  mime: 'image/jpeg',
  size: 40,
});

describe('re-encoding in batches', () => {
  beforeEach(() => {
    fetched.length = 0;
    batches.length = 0;
  });

  it('re-encodes each batch once its bytes reach the limit, counting progress across batches', async () => {
    const progress: string[] = [];
    const images = [1, 2, 3, 4, 5].map((n) => image(n));
    const out = await reencodeInBatches(
      images,
      { quality: 80, resolution: 10 },
      { signal: new AbortController().signal, onProgress: (d, t) => progress.push(`${d}/${t}`), batchBytes: 100 },
    );
    expect(batches.map((b) => b.names)).toEqual([
      ['p1.jpg', 'p2.jpg', 'p3.jpg'],
      ['p4.jpg', 'p5.jpg'],
    ]);
    // The second batch is read only after the first was re-encoded.
    expect(batches.map((b) => b.fetchedBefore)).toEqual([3, 5]);
    expect(progress).toEqual(['1/5', '2/5', '3/5', '4/5', '5/5']);
    expect(out.map((p) => p.name)).toEqual(images.map((i) => i.name));
    expect(batches[0]!.bounds).toEqual([400, 400, 400]);
  });

  it('bounds each picture by its own size and keeps the size at 100 %', async () => {
    const run = { signal: new AbortController().signal, onProgress: () => {} };
    await reencodeInBatches([image(1, 4000, 3000), image(2, 1000, 3000)], { quality: 80, resolution: 50 }, run);
    await reencodeInBatches([image(3)], { quality: 80, resolution: 100 }, run);
    expect(batches.map((b) => b.bounds)).toEqual([[2000, 1500], [0]]);
  });

  it('stops before reading on when the tool is left', async () => {
    const stop = new AbortController();
    stop.abort();
    await expect(
      reencodeInBatches([image(1)], { quality: 80, resolution: 100 }, { signal: stop.signal, onProgress: () => {} }),
    ).rejects.toThrow();
    expect(fetched).toEqual([]);
  });
});

describe('the order of a folder', () => {
  it('is by file name with numbers compared as numbers', () => {
    const names = ['photo_10.jpg', 'photo_2.jpg', 'chart_1.png', 'photo_1.jpg', 'photo_01.jpg'];
    expect(
      names
        .map((name) => ({ name }))
        .sort(byFileName)
        .map((n) => n.name),
    ).toEqual(['chart_1.png', 'photo_01.jpg', 'photo_1.jpg', 'photo_2.jpg', 'photo_10.jpg']);
  });
});
