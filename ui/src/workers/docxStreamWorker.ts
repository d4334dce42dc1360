// Module worker that builds one picture-table DOCX and streams it back to the page in chunks.
// To the worker: {images, opts} (the pictures' buffers transferred) and {type: "abort"}.
// From the worker: {type: "chunk", data} (buffer transferred), then {type: "done"},
// {type: "cancelled"} or {type: "error", error}.
import { ChunkSink, streamParts, type Post } from './docxStream';
import { buildPictureDocx } from './pictureDocx';
import { errorText, type DocxWorkerRequest } from './types';

let aborted = false;
const post: Post = (message, transfer = []) => self.postMessage(message, { transfer });

async function build(request: Extract<DocxWorkerRequest, { images: unknown }>): Promise<void> {
  const sink = new ChunkSink(post, () => aborted);
  try {
    const parts = await buildPictureDocx(request.images, request.opts);
    // The media parts now hold the only references to the pictures' bytes; each is released
    // once packed.
    request.images.length = 0;
    await streamParts(parts, sink);
  } catch (e) {
    sink.fail(errorText(e));
  }
}

self.onmessage = (event: MessageEvent<DocxWorkerRequest>) => {
  const request = event.data;
  if ('type' in request) {
    if (request.type === 'abort') aborted = true;
    return;
  }
  aborted = false;
  void build(request);
};
