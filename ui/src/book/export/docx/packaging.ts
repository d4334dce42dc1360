// What the docx package's bundle calls, once patched as the page is built (see packagePatch.ts),
// when it names and zips a document's parts: SHA-1 for the media names and the ZIP entry of a part.

/** One 64-byte block of SHA-1 at `at` into the state `h`, with `w` as the message schedule. */
function compress(bytes: Uint8Array, at: number, w: Int32Array, h: Int32Array): void {
  for (let t = 0; t < 16; t++) {
    const i = at + t * 4;
    w[t] = (bytes[i]! << 24) | (bytes[i + 1]! << 16) | (bytes[i + 2]! << 8) | bytes[i + 3]!;
  }
  for (let t = 16; t < 80; t++) {
    const x = w[t - 3]! ^ w[t - 8]! ^ w[t - 14]! ^ w[t - 16]!;
    w[t] = (x << 1) | (x >>> 31);
  }
  let a = h[0]!;
  let b = h[1]!;
  let c = h[2]!;
  let d = h[3]!;
  let e = h[4]!;
  // The four rounds of twenty steps, each with its function and constant.
  for (let t = 0; t < 20; t++) {
    const next = (((a << 5) | (a >>> 27)) + ((b & c) | (~b & d)) + e + 0x5a827999 + w[t]!) | 0;
    e = d;
    d = c;
    c = (b << 30) | (b >>> 2);
    b = a;
    a = next;
  }
  for (let t = 20; t < 40; t++) {
    const next = (((a << 5) | (a >>> 27)) + (b ^ c ^ d) + e + 0x6ed9eba1 + w[t]!) | 0;
    e = d;
    d = c;
    c = (b << 30) | (b >>> 2);
    b = a;
    a = next;
  }
  for (let t = 40; t < 60; t++) {
    const next = (((a << 5) | (a >>> 27)) + ((b & c) | (b & d) | (c & d)) + e + (0x8f1bbcdc | 0) + w[t]!) | 0;
    e = d;
    d = c;
    c = (b << 30) | (b >>> 2);
    b = a;
    a = next;
  }
  for (let t = 60; t < 80; t++) {
    const next = (((a << 5) | (a >>> 27)) + (b ^ c ^ d) + e + (0xca62c1d6 | 0) + w[t]!) | 0;
    e = d;
    d = c;
    c = (b << 30) | (b >>> 2);
    b = a;
    a = next;
  }
  h[0] = (h[0]! + a) | 0;
  h[1] = (h[1]! + b) | 0;
  h[2] = (h[2]! + c) | 0;
  h[3] = (h[3]! + d) | 0;
  h[4] = (h[4]! + e) | 0;
}

/**
 * SHA-1 of the bytes (FIPS 180-4), the 20-byte digest. Reads the whole blocks in place and copies
 * only the last one, with its padding, so that a picture of megabytes is hashed without a copy.
 */
export function sha1(data: Uint8Array): Uint8Array {
  const h = Int32Array.of(0x67452301, 0xefcdab89 | 0, 0x98badcfe | 0, 0x10325476, 0xc3d2e1f0 | 0);
  const w = new Int32Array(80);
  const whole = data.length - (data.length % 64);
  for (let at = 0; at < whole; at += 64) compress(data, at, w, h);
  // The rest, 0x80, zeros and the length in bits as 64 bits, big-endian: one block or two.
  const rest = data.length - whole;
  const tail = new Uint8Array(rest < 56 ? 64 : 128);
  tail.set(data.subarray(whole));
  tail[rest] = 0x80;
  const bits = data.length * 8;
  const tailView = new DataView(tail.buffer);
  tailView.setUint32(tail.length - 8, Math.floor(bits / 0x100000000));
  tailView.setUint32(tail.length - 4, bits >>> 0);
  for (let at = 0; at < tail.length; at += 64) compress(tail, at, w, h);
  const digest = new Uint8Array(20);
  const digestView = new DataView(digest.buffer);
  h.forEach((word, i) => digestView.setInt32(i * 4, word));
  return digest;
}

/** Pictures whose formats are compressed already: deflating them again gains about 2%. */
const COMPRESSED_MEDIA = /^word\/media\/[^/]+\.(?:jpe?g|png|gif)$/i;

/**
 * A part's entry for the package's ZIP writer: a compressed picture is stored as it is (level 0),
 * every other part is left to the writer's default, DEFLATE.
 */
export function zipEntry(path: string, bytes: Uint8Array): Uint8Array | [Uint8Array, { level: 0 }] {
  return COMPRESSED_MEDIA.test(path) ? [bytes, { level: 0 }] : bytes;
}
