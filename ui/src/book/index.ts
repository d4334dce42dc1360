// The book engine: the document model and its draft session, the paginator, the page view and
// the visual DOCX and PDF exports. Bundled as a module of its own under a fixed name.
export * from './model/types';
export { normalizeDocModel, normalizeSummary } from './model/normalize';
export { newId } from './model/ids';
export {
  defaultPageStyle,
  overlayPageStyle,
  paperPoints,
  sectionPageStyle,
  sectionSettingsKey,
} from './model/pageStyle';
export { docTexts, docTextsWithTerms, DOC_LANGUAGES, type DocTexts } from './model/docTexts';
export { autoGridSize, effectiveGrid, gridSizeFor, type GridSize, type ImageSize } from './model/grids';
export { buildDefaultBook, newDocModel } from './model/defaultBook';
export { countUnplacedFeatured, resortRefs, syncCategoryGrids, syncFeatured, syncWithShots } from './model/sync';
export { localizeDocModel, localizedAllShots, localizedBookSuffix, localizedTitle } from './model/localize';
export { legacyDocOf, readDraftReply, readStoredBook, settleLoadedBook, type BookLoadInput } from './model/load';
export { BookSession, SAVE_DELAY_MS, UNDO_LIMIT, type BookSessionState } from './model/session';
export type { BookShot, BookTag } from './model/shots';
export { paginate, layoutShotPageLabels } from './layout/paginate';
export { measureText, wrapText } from './layout/measure';
export { roman } from './layout/pageLabels';
export { printsHashes } from './layout/sourceTables';
export type * from './layout/types';
export { PageView, pixelsPerPoint } from './view/PageView';
export { PageSlot } from './view/PageSlot';
export { mountPages } from './view/mountPages';
export { fontStack, docxFont, setDocumentLanguage, currentScript } from './view/fontStacks';
export { exportDocx } from './export/docx/exportDocx';
export type { DocxContext } from './export/docx/context';
export { crossExamFileName, exportCrossExamDocx, type CrossNote } from './export/docx/crossExam';
export {
  bookShotIds,
  prepareShotImages,
  printWidthFor,
  renderChoice,
  renderShotImage,
  type PrintOptions,
  type RenderedImage,
} from './export/renderShotImage';
export { exportPdf, renderPageJpeg, withOriginalImages, writePdf } from './export/pdf/exportPdf';
export { drawAnnotations, pixelate } from './export/drawAnnotations';
export { writeDocumentBytes, writeDocumentStream } from '../documents/streamedFile';
