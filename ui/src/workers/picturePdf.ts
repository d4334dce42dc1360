// Builds the PDF evidence document: evidence-list pages as full-page rasters, then picture pages
// with the title strip and pictures with their captions. Every page, the evidence list's too,
// carries the page label of the document's language ("第 n 页 / 共 t 页", "Page n of t"), numbered
// as the DOCX of the same export numbers it.
import { PDFDocument, StandardFonts, rgb, type PDFImage, type PDFPage } from 'pdf-lib';
import { pdfGrid, placePicture, titleStripAt } from './pdfGeometry';
import { pictureIndex, stripExtension } from './pictureGrid';
import { CHINESE_PICTURE_TEXTS, sheetLabels } from './pictureTexts';
import { paginateEvidence, renderCaption, renderPageLabel, renderTitleStrip } from './textRaster';
import type { PictureImage, PicturePdfOptions } from './types';

/** The label's baseline height above the page's bottom edge. */
const PAGE_LABEL_Y = 20;
/** Texts the standard font writes: printable Latin-1. */
const LATIN_1 = /^[\x20-\x7e\u00a0-\u00ff]*$/;

export async function buildPicturePdf(images: PictureImage[], opts: PicturePdfOptions): Promise<Uint8Array> {
  const pdf = await PDFDocument.create();
  if (opts.title) pdf.setTitle(opts.title);
  const texts = opts.texts ?? CHINESE_PICTURE_TEXTS;
  const g = pdfGrid(opts, images.length);
  const { pageWidth: W, pageHeight: H, margin: m } = g;
  const size: [number, number] = [W, H];

  let strip: { image: PDFImage; width: number } | null = null;
  if (g.showTitle) {
    const raster = await renderTitleStrip(opts.title!, W - 2 * m);
    strip = { image: await pdf.embedPng(raster.png), width: raster.width };
  }

  const evidencePages = opts.evidenceList?.length
    ? await paginateEvidence(opts.evidenceList, m, opts.title ?? '', opts.evidenceSource ?? '', W, H, texts)
    : [];
  const labels = sheetLabels(opts, evidencePages.length + g.pages);
  const helvetica = await pdf.embedFont(StandardFonts.Helvetica);
  const numberPage = async (page: PDFPage, index: number) => {
    const label = labels[index];
    if (!label) return;
    // A label in the standard font's Latin letters is text; any other (Chinese, Cyrillic) is drawn as a picture.
    if (LATIN_1.test(label)) {
      const x = (W - helvetica.widthOfTextAtSize(label, 9)) / 2;
      page.drawText(label, { x, y: PAGE_LABEL_Y, size: 9, font: helvetica, color: rgb(0.35, 0.35, 0.35) });
      return;
    }
    const raster = await renderPageLabel(label);
    page.drawImage(await pdf.embedPng(raster.png), {
      x: (W - raster.width) / 2,
      y: PAGE_LABEL_Y + 3 - raster.height / 2,
      width: raster.width,
      height: raster.height,
    });
  };

  for (const [i, raster] of evidencePages.entries()) {
    const page = pdf.addPage(size);
    page.drawImage(await pdf.embedPng(raster.png), { x: 0, y: 0, width: W, height: H });
    await numberPage(page, i);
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
    await numberPage(page, evidencePages.length + p);
  }
  return pdf.save();
}
