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
