// Module worker that draws the book's PDF pages, one per message: {index, page, files, script}
// (the pictures' buffers handed over) -> {index, jpeg} with the JPEG's buffer handed over, or jpeg
// null when the page could not be drawn. The worker keeps no state between requests.
import { drawPageFromBytes, type PageDrawRequest, type PageDrawResult } from '../book/export/pdf/drawPage';

self.onmessage = async (event: MessageEvent<PageDrawRequest>) => {
  const { index, page, files, script } = event.data;
  const jpeg = await drawPageFromBytes(page, files, script).catch(() => null);
  const answer: PageDrawResult = { index, jpeg };
  self.postMessage(answer, { transfer: jpeg ? [jpeg.buffer as ArrayBuffer] : [] });
};
