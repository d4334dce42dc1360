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
  self.postMessage(answer);
};
