import { describe, expect, it } from 'vitest';
import { pictureDamage } from './pictureWhole';

const bytes = (...parts: Array<number[] | string>) =>
  new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...p].map((c) => c.charCodeAt(0)) : p)));
const zeros = (n: number) => new Array<number>(n).fill(0);
const le32 = (v: number) => [v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff, (v >>> 24) & 0xff];
const chunk = (type: string, data: number[]) => bytes([0, 0, 0, data.length], type, data, [0, 0, 0, 0]);

const PNG = bytes(
  [0x89],
  'PNG\r\n\x1a\n',
  [...chunk('IHDR', zeros(13))],
  [...chunk('IDAT', zeros(40))],
  [...chunk('IEND', [])],
);
const JPEG = bytes(
  [0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xda, 0, 4, 0, 0],
  [1, 0xff, 0, 2, 0xff, 0xd0, 3],
  [0xff, 0xd9],
);
const GIF = bytes(
  'GIF89a',
  [1, 0, 1, 0, 0x80, 0, 0],
  zeros(6),
  [0x21, 0xf9, 4, 0, 0, 0, 0, 0],
  [0x2c, ...zeros(8), 0, 2, 2, 1, 2, 0],
  [0x3b],
);
const WEBP = bytes('RIFF', le32(12), 'WEBP', 'VP8L', zeros(4));
// 2 x 2 pixels at 24 bits: rows of 8 bytes from offset 54.
const BMP = bytes(
  'BM',
  le32(70),
  zeros(4),
  le32(54),
  le32(40),
  le32(2),
  le32(2),
  [1, 0, 24, 0],
  le32(0),
  le32(16),
  zeros(16),
  zeros(16),
);

describe('pictureDamage', () => {
  it.each([
    ['PNG', PNG, 'Png'],
    ['JPEG', JPEG, 'Jpeg'],
    ['GIF', GIF, 'Gif'],
    ['WebP', WEBP, 'WebP'],
    ['BMP', BMP, 'Bmp'],
  ])('a whole %s passes; one cut short is refused', (_name, whole, format) => {
    expect(pictureDamage(whole)).toBeNull();
    expect(pictureDamage(whole.subarray(0, whole.length - 3))).toBe(
      `Format error decoding ${format}: the picture data ends early`,
    );
  });

  it('leaves formats it does not know to the decoder', () => {
    expect(pictureDamage(bytes('II*\0', zeros(4)))).toBeNull();
  });
});
