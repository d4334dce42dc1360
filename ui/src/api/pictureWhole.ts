// Whether a picture file holds all its data. The web view decodes a picture cut short without
// complaint (the missing part comes out blank), so the page checks the file's own structure: a
// PNG's chunks up to IEND, a JPEG's end-of-image marker after its scan, a GIF's blocks up to its
// trailer, the sizes a WebP and a BMP declare. The reader's message, or null for a whole picture
// (and for a format it does not know, which the decoder judges alone).

const u16le = (b: Uint8Array, at: number) => b[at]! | (b[at + 1]! << 8);
const u32be = (b: Uint8Array, at: number) =>
  ((b[at]! << 24) | (b[at + 1]! << 16) | (b[at + 2]! << 8) | b[at + 3]!) >>> 0;
const u32le = (b: Uint8Array, at: number) =>
  (b[at]! | (b[at + 1]! << 8) | (b[at + 2]! << 16) | (b[at + 3]! << 24)) >>> 0;
const ascii = (b: Uint8Array, at: number, text: string) =>
  at + text.length <= b.length && [...text].every((c, i) => b[at + i] === c.charCodeAt(0));

const cut = (format: string) => `Format error decoding ${format}: the picture data ends early`;

function pngWhole(b: Uint8Array): boolean {
  for (let p = 8; p + 12 <= b.length;) {
    const end = p + 12 + u32be(b, p);
    if (end > b.length) return false;
    if (ascii(b, p + 4, 'IEND')) return true;
    p = end;
  }
  return false;
}

function jpegWhole(b: Uint8Array): boolean {
  // Past the segments to the first scan, then its end-of-image marker (inside the entropy-coded
  // data every 0xFF is followed by 0x00 or a restart marker).
  let p = 2;
  while (p + 4 <= b.length) {
    if (b[p] !== 0xff) return false;
    const marker = b[p + 1]!;
    if (marker === 0xff || marker === 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
      p += marker === 0xff ? 1 : 2;
      continue;
    }
    if (marker === 0xd9) return false;
    const next = p + 2 + ((b[p + 2]! << 8) | b[p + 3]!);
    if (marker === 0xda) {
      for (let q = next; q + 1 < b.length; q += 1) if (b[q] === 0xff && b[q + 1] === 0xd9) return true;
      return false;
    }
    p = next;
  }
  return false;
}

function gifWhole(b: Uint8Array): boolean {
  const colorTable = (flags: number) => (flags & 0x80 ? 3 * (1 << ((flags & 7) + 1)) : 0);
  const subBlocks = (at: number) => {
    let p = at;
    while (p < b.length && b[p] !== 0) p += 1 + b[p]!;
    return p + 1;
  };
  let p = 13 + colorTable(b[10] ?? 0);
  while (p < b.length) {
    const kind = b[p]!;
    if (kind === 0x3b) return true;
    if (kind === 0x21) p = subBlocks(p + 2);
    else if (kind === 0x2c) p = subBlocks(p + 10 + colorTable(b[p + 9] ?? 0) + 1);
    else return false;
  }
  return false;
}

function bmpWhole(b: Uint8Array): boolean {
  if (b.length < 34) return false;
  const offset = u32le(b, 10);
  if (u32le(b, 14) === 12) {
    const rows = u16le(b, 20);
    return offset + Math.floor((u16le(b, 18) * u16le(b, 24) + 31) / 32) * 4 * rows <= b.length;
  }
  const compression = u32le(b, 30);
  const stated = b.length >= 38 ? u32le(b, 34) : 0;
  if (compression !== 0 && compression !== 3) return offset + stated <= b.length;
  const width = Math.abs(b[18]! | (b[19]! << 8) | (b[20]! << 16) | (b[21]! << 24));
  const height = Math.abs(b[22]! | (b[23]! << 8) | (b[24]! << 16) | (b[25]! << 24));
  return offset + Math.floor((width * u16le(b, 28) + 31) / 32) * 4 * height <= b.length;
}

export function pictureDamage(b: Uint8Array): string | null {
  if (b[0] === 0x89 && ascii(b, 1, 'PNG')) return pngWhole(b) ? null : cut('Png');
  if (b[0] === 0xff && b[1] === 0xd8) return jpegWhole(b) ? null : cut('Jpeg');
  if (ascii(b, 0, 'GIF8')) return gifWhole(b) ? null : cut('Gif');
  if (ascii(b, 0, 'RIFF') && ascii(b, 8, 'WEBP')) return u32le(b, 4) + 8 <= b.length ? null : cut('WebP');
  if (ascii(b, 0, 'BM')) return bmpWhole(b) ? null : cut('Bmp');
  return null;
}
