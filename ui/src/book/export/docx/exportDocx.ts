// The book as a Word document: one document section per exported book section, with its page
// style, header, footer and page numbering; the blocks in order; fields updated on opening.
import { Document, Packer, Paragraph, type ISectionOptions } from 'docx';
import { sectionPageStyle } from '../../model/pageStyle';
import type { DocBlock, DocModel } from '../../model/types';
import { layoutShotPageLabels } from '../../layout/paginate';
import { docxFont, setDocumentLanguage } from '../../view/fontStacks';
import { halfPoints } from '../units';
import {
  writeBlank,
  writeCover,
  writeDivider,
  writeFeature,
  writeHeading,
  writeNotesIndex,
  writeText,
  writeToc,
  type BlockEnv,
} from './blocks';
import { SectionBody } from './body';
import { indexedNotes } from '../../layout/evidenceNotes';
import { bookmarksOf, exportedSections, writesBlock, type DocxContext } from './context';
import { sectionNumbering, sectionOptions } from './sectionSetup';
import { writeGrid, writeSource } from './tables';

function writeBlock(env: BlockEnv, book: DocModel, block: DocBlock, evidence: DocxContext['notes']): void {
  switch (block.kind) {
    case 'cover':
      return writeCover(env, block);
    case 'toc':
      return writeToc(env, block);
    case 'source':
      return writeSource(env, book, block);
    case 'notesIndex':
      return writeNotesIndex(env, block, evidence);
    case 'blank':
      return writeBlank(env, block);
    case 'feature':
      return writeFeature(env, block);
    case 'divider':
      return writeDivider(env, block);
    case 'heading':
      return writeHeading(env, block);
    case 'text':
      return writeText(env, block);
    case 'grid':
      return writeGrid(env, book, block);
    case 'pageSetup':
      return;
  }
}

export async function exportDocx(book: DocModel, ctx: DocxContext): Promise<Uint8Array> {
  setDocumentLanguage(ctx.language);
  const evidence = indexedNotes(book, ctx.notes);
  const bookmarks = bookmarksOf(book, evidence.length > 0);
  const shotPageLabel = layoutShotPageLabels(book, ctx.layout);
  const sections = exportedSections(book);
  const mode = book.options.frontNumbering;
  const numbering = sectionNumbering(
    sections.map((s) => s.key),
    mode,
  );
  const documentSections: ISectionOptions[] = sections.map((section, k) => {
    const style = sectionPageStyle(book, section);
    const body = new SectionBody();
    const env: BlockEnv = { body, ctx, style, bookmarks, section, sectionNumber: k, level1: 0, shotPageLabel };
    const blocks = section.blocks.filter((b) => writesBlock(book, b, evidence.length > 0));
    for (const block of blocks) writeBlock(env, book, block, evidence);
    if (body.children.length === 0) body.paragraph({ children: [] });
    return sectionOptions(
      {
        style,
        numbering: numbering[k],
        noPageNumber: mode === 'none' && section.key === 'front',
        coverFirst: blocks[0]?.kind === 'cover',
        language: ctx.language,
        firstNumber: book.page.footer.start,
      },
      body.children,
    );
  });
  if (documentSections.length === 0) {
    documentSections.push(
      sectionOptions(
        {
          style: book.page,
          numbering: { format: 'decimal', restart: true },
          noPageNumber: false,
          coverFirst: false,
          language: ctx.language,
          firstNumber: book.page.footer.start,
        },
        [new Paragraph({ children: [] })],
      ),
    );
  }
  const doc = new Document({
    features: { updateFields: true },
    styles: {
      default: { document: { run: { font: docxFont(book.page.font.family), size: halfPoints(book.page.font.size) } } },
    },
    sections: documentSections,
  });
  // The extended properties state the pages the layout made, as Word and LibreOffice do on saving:
  // the generated-file lists read the count there, since the grids run over pages without a mark.
  const properties = { path: 'docProps/app.xml', data: appProperties(ctx.layout.pages.length) };
  return new Uint8Array(await Packer.toArrayBuffer(doc, undefined, [properties]));
}

const appProperties = (pages: number): string =>
  '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>' +
  '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties" ' +
  'xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">' +
  `<Application>Vellicor</Application><Pages>${pages}</Pages></Properties>`;
