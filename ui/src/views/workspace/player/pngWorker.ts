// A worker of the PNG pool: encodes one horizontal slice of a frame.
// {id, pixels, width, rows, last} in, {id, slice} or {id, error} out; byte buffers are handed over, not copied.
import { encodeSlice } from './pngEncode';

self.onmessage = (
  e: MessageEvent<{ id: number; pixels: Uint8ClampedArray; width: number; rows: number; last: boolean }>,
) => {
  const { id, pixels, width, rows, last } = e.data;
  try {
    const slice = encodeSlice(pixels, width, rows, last);
    (self as unknown as Worker).postMessage({ id, slice }, [slice.chunk.buffer]);
  } catch (err) {
    (self as unknown as Worker).postMessage({ id, error: String(err) });
  }
};

/**
 * Encodes a made-up slice of a frame's width a few times as soon as the worker starts: the script
 * engine compiles the filter and deflate loops to fast code only after they have run for a while,
 * which otherwise made the first capture's encoding several times slower than the next ones.
 */
function warmUp(): void {
  const width = 1920;
  const rows = 32;
  const pixels = new Uint8ClampedArray(width * rows * 4);
  let seed = 7;
  for (let i = 0; i < pixels.length; i += 1) {
    seed = (seed * 1103515245 + 12345) >>> 0;
    pixels[i] = ((i >> 4) & 0xff) ^ (seed >>> 28);
  }
  for (let round = 0; round < 4; round += 1) encodeSlice(pixels, width, rows, round % 2 === 1);
}

setTimeout(warmUp, 0);
