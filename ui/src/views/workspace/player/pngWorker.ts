// The worker that encodes captured frames as PNG: {id, pixels, width, height} in, {id, bytes} or
// {id, error} out; byte buffers are handed over, not copied.
import { encodePng } from './pngEncode';

self.onmessage = (e: MessageEvent<{ id: number; pixels: Uint8ClampedArray; width: number; height: number }>) => {
  const { id, pixels, width, height } = e.data;
  try {
    const bytes = encodePng(pixels, width, height);
    (self as unknown as Worker).postMessage({ id, bytes }, [bytes.buffer]);
  } catch (err) {
    (self as unknown as Worker).postMessage({ id, error: String(err) });
  }
};
