// A fast PNG encoder for captured frames: 8-bit RGB (the alpha of a video frame is always opaque),
// each row filtered with "Sub", deflated at a low compression level. Lossless like any PNG; it trades
// some file size for speed.
//
// The rows can be encoded as horizontal slices independently (in parallel workers): each slice is
// filtered, deflated as raw deflate and wrapped in its own IDAT chunk. Every slice but the last ends
// with a sync flush (a byte-aligned, non-final empty stored block), the last one ends the stream, so
// the chunks' data joined after the zlib header form one valid zlib stream; its Adler-32 is combined
// from the slices' own sums. PNG readers join consecutive IDAT chunks, so the file is an ordinary PNG.
import { Deflate } from 'fflate';

export type Level = 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9;

/** One encoded slice: its IDAT chunk, the Adler-32 and byte count of its filtered rows. */
export interface Slice {
  chunk: Uint8Array;
  adler: number;
  length: number;
}

const SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
/** zlib header: deflate, 32 KiB window, fastest level, check bits making it a multiple of 31. */
const ZLIB_HEADER = [0x78, 0x01];
const ADLER_BASE = 65521;

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n += 1) {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes: Uint8Array, start: number, end: number): number {
  let c = 0xffffffff;
  for (let i = start; i < end; i += 1) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

/** Adler-32 of the bytes. */
export function adler32(bytes: Uint8Array): number {
  let a = 1;
  let b = 0;
  // Reducing every 2048 bytes keeps both sums small integers (b stays below 2^31).
  for (let i = 0; i < bytes.length;) {
    const end = Math.min(bytes.length, i + 2048);
    for (; i < end; i += 1) {
      a += bytes[i];
      b += a;
    }
    a %= ADLER_BASE;
    b %= ADLER_BASE;
  }
  return ((b << 16) | a) >>> 0;
}

/** The Adler-32 of two byte runs joined, from their own sums and the second run's length. */
export function adler32Combine(first: number, second: number, secondLength: number): number {
  const a1 = first & 0xffff;
  const b1 = first >>> 16;
  const a2 = second & 0xffff;
  const b2 = second >>> 16;
  const n = secondLength % ADLER_BASE;
  const a = (a1 + a2 + ADLER_BASE - 1) % ADLER_BASE;
  const b = (b1 + b2 + ((n * a1) % ADLER_BASE) + ADLER_BASE - n) % ADLER_BASE;
  return ((b << 16) | a) >>> 0;
}

/** The filtered scanlines: per row the filter byte 1 ("Sub") and the row's RGB differences. */
function filteredRows(rgba: Uint8Array | Uint8ClampedArray, width: number, height: number): Uint8Array {
  const stride = width * 3 + 1;
  const out = new Uint8Array(stride * height);
  for (let y = 0; y < height; y += 1) {
    let o = y * stride;
    let i = y * width * 4;
    out[o++] = 1;
    let pr = 0;
    let pg = 0;
    let pb = 0;
    for (let x = 0; x < width; x += 1, i += 4) {
      const r = rgba[i];
      const g = rgba[i + 1];
      const b = rgba[i + 2];
      out[o++] = (r - pr) & 0xff;
      out[o++] = (g - pg) & 0xff;
      out[o++] = (b - pb) & 0xff;
      pr = r;
      pg = g;
      pb = b;
    }
  }
  return out;
}

function concat(parts: Uint8Array[]): Uint8Array {
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

/** Raw deflate of the data; ends the stream when `last`, else with a sync flush. */
function rawDeflate(data: Uint8Array, last: boolean, level: Level): Uint8Array {
  const parts: Uint8Array[] = [];
  const stream = new Deflate({ level }, (part) => parts.push(part));
  stream.push(data, last);
  if (!last) stream.flush(true);
  return concat(parts);
}

function chunk(type: string, data: Uint8Array): Uint8Array {
  const out = new Uint8Array(12 + data.length);
  const view = new DataView(out.buffer);
  view.setUint32(0, data.length);
  for (let i = 0; i < 4; i += 1) out[4 + i] = type.charCodeAt(i);
  out.set(data, 8);
  view.setUint32(8 + data.length, crc32(out, 4, 8 + data.length));
  return out;
}

/** Encodes the RGBA pixels of `rows` full rows as one slice; `last` when it holds the image's last row. */
export function encodeSlice(
  rgba: Uint8Array | Uint8ClampedArray,
  width: number,
  rows: number,
  last: boolean,
  level: Level = 1,
): Slice {
  if (rows < 1 || rgba.length !== width * rows * 4) throw new Error('pixel data does not match the size');
  const filtered = filteredRows(rgba, width, rows);
  return { chunk: chunk('IDAT', rawDeflate(filtered, last, level)), adler: adler32(filtered), length: filtered.length };
}

/** The first row and row count of each of at most `count` slices of an image `height` rows high. */
export function sliceRows(height: number, count: number): Array<{ y: number; rows: number }> {
  const n = Math.max(1, Math.min(Math.floor(count), height));
  const out: Array<{ y: number; rows: number }> = [];
  for (let i = 0; i < n; i += 1) {
    const y = Math.floor((i * height) / n);
    out.push({ y, rows: Math.floor(((i + 1) * height) / n) - y });
  }
  return out;
}

/** The PNG file of the encoded slices, top to bottom. */
export function assemblePng(width: number, height: number, slices: Slice[]): Uint8Array {
  if (slices.length === 0) throw new Error('no slices');
  const header = new Uint8Array(13);
  const hv = new DataView(header.buffer);
  hv.setUint32(0, width);
  hv.setUint32(4, height);
  header.set([8, 2, 0, 0, 0], 8);
  const adler = slices.slice(1).reduce((sum, s) => adler32Combine(sum, s.adler, s.length), slices[0].adler);
  const trailer = new Uint8Array(4);
  new DataView(trailer.buffer).setUint32(0, adler);
  return concat([
    Uint8Array.from(SIGNATURE),
    chunk('IHDR', header),
    chunk('IDAT', Uint8Array.from(ZLIB_HEADER)),
    ...slices.map((s) => s.chunk),
    chunk('IDAT', trailer),
    chunk('IEND', new Uint8Array(0)),
  ]);
}

/** PNG bytes of RGBA pixels (alpha dropped), encoded here in `sliceCount` slices one after another. */
export function encodePng(
  rgba: Uint8Array | Uint8ClampedArray,
  width: number,
  height: number,
  level: Level = 1,
  sliceCount = 1,
): Uint8Array {
  if (rgba.length !== width * height * 4) throw new Error('pixel data does not match the size');
  const slices = sliceRows(height, sliceCount).map(({ y, rows }, i, all) =>
    encodeSlice(rgba.subarray(y * width * 4, (y + rows) * width * 4), width, rows, i === all.length - 1, level),
  );
  return assemblePng(width, height, slices);
}
