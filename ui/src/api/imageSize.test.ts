import { describe, expect, it } from 'vitest';
import { imageSize } from './imageSize';

const bytes = (...parts: Array<number[] | string>) =>
  new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...p].map((c) => c.charCodeAt(0)) : p)));

describe('imageSize', () => {
  it.each([
    [
      'PNG',
      bytes([0x89], 'PNG', [13, 10, 26, 10, 0, 0, 0, 13], 'IHDR', [0, 0, 0x0f, 0xa0, 0, 0, 0x0b, 0xb8]),
      { width: 4000, height: 3000 },
    ],
    [
      'JPEG with an APP segment before its frame',
      bytes([0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xc0, 0, 17, 8, 0x0b, 0xd0, 0x0f, 0xc0, 3, 0, 0, 0]),
      { width: 4032, height: 3024 },
    ],
    [
      'progressive JPEG',
      bytes([0xff, 0xd8, 0xff, 0xc2, 0, 17, 8, 0, 10, 0, 20, 3, 0, 0, 0, 0]),
      { width: 20, height: 10 },
    ],
    ['GIF', bytes('GIF89a', [0x40, 0x01, 0xf0, 0x00]), { width: 320, height: 240 }],
    [
      'BMP stored top-down',
      bytes('BM', new Array(16).fill(0), [0x20, 0, 0, 0, 0xf0, 0xff, 0xff, 0xff]),
      { width: 32, height: 16 },
    ],
    [
      'WebP (lossy)',
      bytes('RIFF', [0, 0, 0, 0], 'WEBP', 'VP8 ', new Array(10).fill(0), [0x40, 1, 0xf0, 0]),
      { width: 320, height: 240 },
    ],
    [
      'WebP (extended)',
      bytes('RIFF', [0, 0, 0, 0], 'WEBP', 'VP8X', new Array(8).fill(0), [0x3f, 1, 0, 0xef, 0, 0]),
      { width: 320, height: 240 },
    ],
    ['JPEG without a frame', bytes([0xff, 0xd8, 0xff, 0xda, 0, 2, 0, 0, 0, 0, 0, 0]), null],
    ['text', bytes('hello world, not an image'), null],
  ])('%s', (_name, data, size) => expect(imageSize(data)).toEqual(size));
});
