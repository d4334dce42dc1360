// The pixel size of an image read from its header alone (PNG, JPEG, GIF, WebP, BMP, TIFF), by the
// same rules as the core's reader, so that the page and the core agree on every picture: the
// format is told by the leading bytes; PNG gives its IHDR chunk, JPEG its first start-of-frame
// segment, GIF its logical screen, WebP its VP8X canvas or else its VP8 or VP8L frame, BMP its
// info header (a negative height, a top-down picture, counts by its size; a negative width is
// damage) and TIFF the ImageWidth and ImageLength tags of its first directory. Null for bytes of
// no known format, cut before the size or damaged; a declared 0 is answered as it is.

export interface PixelSize {
  width: number;
  height: number;
}

/** A JPEG's frame: its pixel size and the number of its colour components (1 grey, 3 colour, 4 CMYK). */
export interface JpegFrame extends PixelSize {
  components: number;
}

const has = (b: Uint8Array, at: number, n: number) => at >= 0 && at + n <= b.length;
const u16be = (b: Uint8Array, at: number) => (b[at]! << 8) | b[at + 1]!;
const u16le = (b: Uint8Array, at: number) => b[at]! | (b[at + 1]! << 8);
const u24le = (b: Uint8Array, at: number) => u16le(b, at) | (b[at + 2]! << 16);
const u32le = (b: Uint8Array, at: number) => (u24le(b, at) | (b[at + 3]! << 24)) >>> 0;
const u32be = (b: Uint8Array, at: number) => ((u16be(b, at) << 16) | u16be(b, at + 2)) >>> 0;
const i32le = (b: Uint8Array, at: number) => u32le(b, at) | 0;
const ascii = (b: Uint8Array, at: number, text: string) =>
  has(b, at, text.length) && [...text].every((c, i) => b[at + i] === c.charCodeAt(0));

type Format = 'png' | 'jpeg' | 'gif' | 'webp' | 'tiff' | 'bmp';

function formatOf(b: Uint8Array): Format | null {
  if (b[0] === 0x89 && ascii(b, 1, 'PNG\r\n\x1a\n')) return 'png';
  if (b[0] === 0xff && b[1] === 0xd8 && b[2] === 0xff) return 'jpeg';
  if (ascii(b, 0, 'GIF87a') || ascii(b, 0, 'GIF89a')) return 'gif';
  if (ascii(b, 0, 'RIFF') && ascii(b, 8, 'WEBP')) return 'webp';
  if (ascii(b, 0, 'II*\0') || ascii(b, 0, 'MM\0*')) return 'tiff';
  if (ascii(b, 0, 'BM')) return 'bmp';
  return null;
}

const isStartOfFrame = (m: number) => m >= 0xc0 && m <= 0xcf && m !== 0xc4 && m !== 0xc8 && m !== 0xcc;

/** The first start-of-frame segment of a JPEG, or null when there is none before the scan. */
export function jpegFrame(b: Uint8Array): JpegFrame | null {
  if (b[0] !== 0xff || b[1] !== 0xd8) return null;
  let p = 2;
  for (;;) {
    if (!has(b, p, 1) || b[p++] !== 0xff) return null;
    let marker = 0xff;
    // Fill bytes.
    while (marker === 0xff) {
      if (!has(b, p, 1)) return null;
      marker = b[p++]!;
    }
    if (marker === 0x01 || (marker >= 0xd0 && marker <= 0xd8)) continue;
    if (marker === 0xd9 || marker === 0xda || marker === 0x00) return null;
    if (!has(b, p, 2)) return null;
    const length = u16be(b, p);
    if (length < 2) return null;
    if (isStartOfFrame(marker)) {
      if (length < 7 || !has(b, p, 7)) return null;
      return { height: u16be(b, p + 3), width: u16be(b, p + 5), components: has(b, p + 7, 1) ? b[p + 7]! : 0 };
    }
    p += length;
  }
}

function webpSize(b: Uint8Array): PixelSize | null {
  if (!has(b, 0, 30)) return null;
  const data = 20;
  if (ascii(b, 12, 'VP8X')) return { width: 1 + u24le(b, data + 4), height: 1 + u24le(b, data + 7) };
  if (ascii(b, 12, 'VP8L')) {
    if (b[data] !== 0x2f) return null;
    const bits = u32le(b, data + 1);
    return { width: 1 + (bits & 0x3fff), height: 1 + ((bits >>> 14) & 0x3fff) };
  }
  if (ascii(b, 12, 'VP8 ')) {
    if (b[data + 3] !== 0x9d || b[data + 4] !== 0x01 || b[data + 5] !== 0x2a) return null;
    return { width: u16le(b, data + 6) & 0x3fff, height: u16le(b, data + 8) & 0x3fff };
  }
  return null;
}

function bmpSize(b: Uint8Array): PixelSize | null {
  if (!has(b, 0, 22)) return null;
  const dib = u32le(b, 14);
  // The OS/2 core header holds 16-bit sizes.
  if (dib === 12) return { width: u16le(b, 18), height: u16le(b, 20) };
  if (dib < 16 || !has(b, 0, 26)) return null;
  const width = i32le(b, 18);
  const height = i32le(b, 22);
  if (width < 0 || height === -0x80000000) return null;
  return { width, height: Math.abs(height) };
}

function tiffSize(b: Uint8Array): PixelSize | null {
  if (!has(b, 0, 8)) return null;
  const little = b[0] === 0x49;
  const u16 = (at: number) => (little ? u16le(b, at) : u16be(b, at));
  const u32 = (at: number) => (little ? u32le(b, at) : u32be(b, at));
  if (u16(2) !== 42) return null;
  const ifd = u32(4);
  if (!has(b, ifd, 2)) return null;
  const count = u16(ifd);
  let width: number | undefined;
  let height: number | undefined;
  for (let i = 0; i < count && !(width !== undefined && height !== undefined); i += 1) {
    const entry = ifd + 2 + 12 * i;
    if (!has(b, entry, 12)) return null;
    const tag = u16(entry);
    const type = u16(entry + 2);
    const value = type === 3 ? u16(entry + 8) : type === 4 ? u32(entry + 8) : undefined;
    if (tag === 256) width = value;
    if (tag === 257) height = value;
  }
  return width !== undefined && height !== undefined ? { width, height } : null;
}

export function imageSize(b: Uint8Array): PixelSize | null {
  switch (formatOf(b)) {
    case 'png':
      return has(b, 0, 24) && ascii(b, 12, 'IHDR') ? { width: u32be(b, 16), height: u32be(b, 20) } : null;
    case 'jpeg': {
      const frame = jpegFrame(b);
      return frame && { width: frame.width, height: frame.height };
    }
    case 'gif':
      return has(b, 0, 10) ? { width: u16le(b, 6), height: u16le(b, 8) } : null;
    case 'webp':
      return webpSize(b);
    case 'bmp':
      return bmpSize(b);
    case 'tiff':
      return tiffSize(b);
    default:
      return null;
  }
}
