// Module worker that renders shots' pictures for print, one per message: {id, bytes, maxWidth,
// annotations, mime, quality} -> {id, image} with the image's bytes handed over, or image null
// when the picture cannot be decoded or encoded. The worker keeps no state between requests.
import { renderShotImage } from '../book/export/shotPicture';
import type { ShotRenderRequest, ShotRenderResult } from '../book/export/shotImagePool';

self.onmessage = async (event: MessageEvent<ShotRenderRequest>) => {
  const { id, bytes, maxWidth, annotations, mime, quality } = event.data;
  const image = await renderShotImage(bytes, maxWidth, annotations, mime, quality);
  const answer: ShotRenderResult = { id, image };
  self.postMessage(answer, { transfer: image ? [image.bytes.buffer as ArrayBuffer] : [] });
};
