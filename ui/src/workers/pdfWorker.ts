// Module worker that builds one PDF evidence document per message: {id, images, opts} (the
// pictures' buffers transferred) -> {id, bytes} (buffer transferred) or {id, error}.
import { buildPicturePdf } from './picturePdf';
import { errorText, type PdfWorkerMessage, type PdfWorkerRequest } from './types';

self.onmessage = async (event: MessageEvent<PdfWorkerRequest>) => {
  const { id, images, opts } = event.data;
  let answer: PdfWorkerMessage;
  let transfer: Transferable[] = [];
  try {
    const bytes = await buildPicturePdf(images, opts);
    answer = { id, bytes };
    transfer = [bytes.buffer];
  } catch (e) {
    answer = { id, error: errorText(e) };
  }
  self.postMessage(answer, { transfer });
};
