// Module worker that encodes drawn pages as JPEG, one per message: {id, pixels, quality} ->
// {id, bytes} (bytes handed over) or {id, error}. The page's pixels (opaque) are put one to one
// on a canvas of the same size, so the encoding is the page's own. The worker keeps no state
// between requests.
import type { PageJpegRequest, PageJpegResult } from '../book/export/pdf/pageEncoder';

self.onmessage = async (event: MessageEvent<PageJpegRequest>) => {
  const { id, pixels, quality } = event.data;
  let answer: PageJpegResult;
  try {
    const canvas = new OffscreenCanvas(pixels.width, pixels.height);
    const ctx = canvas.getContext('2d');
    if (!ctx) throw new Error('canvas 2d context 不可用');
    ctx.putImageData(pixels, 0, 0);
    const blob = await canvas.convertToBlob({ type: 'image/jpeg', quality });
    canvas.width = 0;
    canvas.height = 0;
    answer = { id, bytes: new Uint8Array(await blob.arrayBuffer()) };
  } catch (e) {
    answer = { id, error: e instanceof Error ? e.message : String(e) };
  }
  self.postMessage(answer, { transfer: 'bytes' in answer ? [answer.bytes.buffer as ArrayBuffer] : [] });
};
