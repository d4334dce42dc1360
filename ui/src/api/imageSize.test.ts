import { describe, expect, it } from 'vitest';
import { imageSize } from './imageSize';

const bytes = (...parts: Array<number[] | string>) =>
  new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...p].map((c) => c.charCodeAt(0)) : p)));
const zeros = (n: number) => new Array<number>(n).fill(0);
const le32 = (v: number) => [v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff, (v >>> 24) & 0xff];
const le16 = (v: number) => [v & 0xff, (v >> 8) & 0xff];
/** A BMP file header followed by an info header of `dib` bytes whose size fields are given. */
const bmp = (dib: number, size: number[]) => bytes('BM', zeros(12), le32(dib), size, zeros(16));
const PNG_SIGNATURE = bytes([0x89], 'PNG', [13, 10, 26, 10]);

// The same answers as the core's header reader, case for case.
describe('imageSize', () => {
  it.each([
    ['PNG', bytes([...PNG_SIGNATURE], [0, 0, 0, 13], 'IHDR', [0, 0, 0x0f, 0xa0, 0, 0, 0x0b, 0xb8]), [4000, 3000]],
    ['PNG cut inside its header', bytes([...PNG_SIGNATURE], [0, 0, 0, 13], 'IHDR', [0, 0]), null],
    ['PNG of a declared width 0', bytes([...PNG_SIGNATURE], [0, 0, 0, 13], 'IHDR', [0, 0, 0, 0, 0, 0, 0, 9]), [0, 9]],
    [
      'JPEG with an APP segment before its frame',
      bytes([0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xc0, 0, 17, 8, 0x0b, 0xd0, 0x0f, 0xc0, 3, 0, 0, 0]),
      [4032, 3024],
    ],
    ['progressive JPEG', bytes([0xff, 0xd8, 0xff, 0xc2, 0, 17, 8, 0, 10, 0, 20, 3, 0, 0, 0, 0]), [20, 10]],
    ['JPEG without a frame before its scan', bytes([0xff, 0xd8, 0xff, 0xda, 0, 2, 0, 0, 0, 0, 0, 0]), null],
    ['JPEG of start and end only', bytes([0xff, 0xd8, 0xff, 0xd9]), null],
    ['GIF', bytes('GIF89a', [0x40, 0x01, 0xf0, 0x00]), [320, 240]],
    ['BMP', bmp(40, [...le32(640), ...le32(480)]), [640, 480]],
    ['BMP stored top-down', bmp(40, [...le32(32), ...le32(-16)]), [32, 16]],
    ['BMP of a negative width', bmp(40, [...le32(-640), ...le32(480)]), null],
    ['OS/2 BMP (16-bit sizes)', bmp(12, [...le16(640), ...le16(480), 1, 0, 24, 0]), [640, 480]],
    ['BMP of an unknown info header', bmp(8, zeros(8)), null],
    [
      'WebP (lossy)',
      bytes('RIFF', zeros(4), 'WEBP', 'VP8 ', zeros(7), [0x9d, 0x01, 0x2a], le16(320), le16(240)),
      [320, 240],
    ],
    [
      'WebP (lossy) without its start code',
      bytes('RIFF', zeros(4), 'WEBP', 'VP8 ', zeros(10), le16(320), le16(240)),
      null,
    ],
    [
      'WebP (lossless)',
      bytes('RIFF', zeros(4), 'WEBP', 'VP8L', zeros(4), [0x2f], le32(319 | (239 << 14)), zeros(5)),
      [320, 240],
    ],
    ['WebP (extended)', bytes('RIFF', zeros(4), 'WEBP', 'VP8X', zeros(8), [0x3f, 1, 0, 0xef, 0, 0]), [320, 240]],
    [
      'TIFF',
      bytes('II*\0', le32(8), le16(2), le16(256), le16(3), le32(1), le32(7), le16(257), le16(4), le32(1), le32(9)),
      [7, 9],
    ],
    ['TIFF cut inside its directory', bytes('MM\0*', [0, 0, 0, 8], [0, 2], [1, 0, 0, 3]), null],
    ['text', bytes('hello world, not an image'), null],
  ])('%s', (_name, data, size) => expect(imageSize(data)).toEqual(size && { width: size[0], height: size[1] }));
});
