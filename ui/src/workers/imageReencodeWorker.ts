// Module worker that re-encodes pictures, one per message: {id, bytes, srcMime, format, quality,
// maxWidth, width, height} -> {id, bytes, width, height, mime} or {id, error}. Requests are handled
// as they come; the worker keeps no state between them.
import { reencode } from './imageReencode';
import { errorText, type ReencodeRequest, type ReencodeResult } from './types';

self.onmessage = async (event: MessageEvent<ReencodeRequest>) => {
  const { id } = event.data;
  let answer: ReencodeResult;
  try {
    answer = { id, ...(await reencode(event.data)) };
  } catch (e) {
    answer = { id, error: errorText(e) };
  }
  // The encoded bytes are handed over, not copied: the worker keeps nothing between requests.
  self.postMessage(answer, { transfer: 'bytes' in answer ? [answer.bytes.buffer] : [] });
};
