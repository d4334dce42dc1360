// Builds the PDF evidence document: evidence-list pages as full-page rasters, then picture pages
// with the title strip, pictures with their captions and the page number "Page n / N".
import { PDFDocument, StandardFonts, rgb, type PDFImage } from 'pdf-lib';
import { pdfGrid, placePicture, titleStripAt } from './pdfGeometry';
import { pictureIndex, stripExtension } from './pictureGrid';
import { paginateEvidence, renderCaption, renderTitleStrip } from './textRaster';
import type { PictureImage, PicturePdfOptions } from './types';

export async function buildPicturePdf(images: PictureImage[], opts: PicturePdfOptions): Promise<Uint8Array> {
  const pdf = await PDFDocument.create();
  if (opts.title) pdf.setTitle(opts.title);
  const helvetica = await pdf.embedFont(StandardFonts.Helvetica);
  const g = pdfGrid(opts, images.length);
  const { pageWidth: W, pageHeight: H, margin: m } = g;
  const size: [number, number] = [W, H];

  let strip: { image: PDFImage; width: number } | null = null;
  if (g.showTitle) {
    const raster = await renderTitleStrip(opts.title!, W - 2 * m);
    strip = { image: await pdf.embedPng(raster.png), width: raster.width };
  }

  if (opts.evidenceList?.length) {
    for (const raster of await paginateEvidence(
      opts.evidenceList,
      m,
      opts.title ?? '',
      opts.evidenceSource ?? '',
      W,
      H,
    )) {
      const page = pdf.addPage(size);
      page.drawImage(await pdf.embedPng(raster.png), { x: 0, y: 0, width: W, height: H });
    }
  }

  for (let p = 0; p < g.pages; p += 1) {
    const page = pdf.addPage(size);
    if (strip) page.drawImage(strip.image, { ...titleStripAt(g, strip.width), width: strip.width, height: 20 });
    for (let r = 0; r < opts.rows; r += 1) {
      for (let c = 0; c < opts.cols; c += 1) {
        const k = pictureIndex(p, r, c, opts.cols, opts.rows, !!opts.verticalFirst);
        if (k >= images.length) continue;
        const picture = images[k]!;
        const caption =
          opts.showFileName && picture.name
            ? await renderCaption(stripExtension(picture.name), g.cellWidth - 8, 3)
            : null;
        const embedded =
          picture.mime === 'image/jpeg' ? await pdf.embedJpg(picture.bytes) : await pdf.embedPng(picture.bytes);
        const at = placePicture(g, r, c, picture.width, picture.height, caption ?? undefined);
        page.drawImage(embedded, { x: at.x, y: at.y, width: at.w, height: at.h });
        if (caption && caption.png.length && at.captionX !== undefined && at.captionY !== undefined) {
          page.drawImage(await pdf.embedPng(caption.png), {
            x: at.captionX,
            y: at.captionY,
            width: caption.width,
            height: caption.height,
          });
        }
      }
    }
    if (opts.showPageNo) {
      const text = `Page ${p + 1} / ${g.pages}`;
      page.drawText(text, {
        x: (W - helvetica.widthOfTextAtSize(text, 9)) / 2,
        y: 20,
        size: 9,
        font: helvetica,
        color: rgb(0.35, 0.35, 0.35),
      });
    }
  }
  return pdf.save();
}
