// The DOCX of the text-like blocks: cover, headings, paragraphs, dividers, blank pages, the
// contents, the notes index and featured pictures.
import {
  AlignmentType,
  Bookmark,
  BorderStyle,
  HeadingLevel,
  InternalHyperlink,
  LeaderType,
  Paragraph,
  Tab,
  TableOfContents,
  TabStopType,
  TextRun,
} from 'docx';
import { fillPage } from '../../model/docTexts';
import { localizedAllShots, localizedTitle } from '../../model/localize';
import type {
  BlankBlock,
  CoverBlock,
  DividerBlock,
  DocSection,
  FeatureBlock,
  HeadingBlock,
  NotesIndexBlock,
  PageStyle,
  TextBlock,
  TocBlock,
} from '../../model/types';
import { groupByShot } from '../../layout/blocks/listBlocks';
import { featureTitleLine, headingNumber, listBlockTitle, printedTexts } from '../../layout/printedTexts';
import { contentSize } from '../../model/pageStyle';
import { shotCaption } from '../../layout/shotCaption';
import { halfPoints, twips } from '../units';
import { pictureRun, run, type SectionBody } from './body';
import type { DocxContext } from './context';

/** What the block writers of one section share. */
export interface BlockEnv {
  body: SectionBody;
  ctx: DocxContext;
  style: PageStyle;
  bookmarks: ReadonlyMap<string, string>;
  section: DocSection;
  /** The 0-based number of the exported section. */
  sectionNumber: number;
  /** Level-1 headings of the section so far (counted as the layout counts them). */
  level1: number;
  /** The label of the page that first shows a shot, when the layout knows it. */
  shotPageLabel: (shotId: number) => string | undefined;
}

const INK = '111111';

const marked = (env: BlockEnv, blockId: string, children: TextRun[]) => {
  const name = env.bookmarks.get(blockId);
  return name ? [new Bookmark({ id: name, children })] : children;
};

export function writeCover(env: BlockEnv, block: CoverBlock): void {
  const { body, ctx } = env;
  const line = (text: string, size: number, before: number, extra: { bold?: boolean; color?: string } = {}) =>
    body.paragraph({
      alignment: AlignmentType.CENTER,
      spacing: { before },
      children: [new TextRun({ text, size: halfPoints(size), bold: extra.bold, color: extra.color ?? INK })],
    });
  line('', 12, 0);
  line(localizedTitle('cover', block.title, ctx.language), 26, 2400, { bold: true });
  line(block.subtitle, 14, 800, { color: '555555' });
  line('', 12, 0);
  line(block.org, 11, 4000);
  line(block.author, 11, 0);
  line(block.date, 11, 400);
  body.newPage();
}

/** A centred bold title of 18 points, carrying the block's bookmark. */
export function titleParagraph(env: BlockEnv, blockId: string, title: string, after: number): void {
  env.body.paragraph({
    alignment: AlignmentType.CENTER,
    spacing: { before: 200, after },
    children: marked(env, blockId, [new TextRun({ text: title, bold: true, size: halfPoints(18) })]),
  });
}

export function writeToc(env: BlockEnv, block: TocBlock): void {
  const { body, ctx, style } = env;
  body.newPage();
  titleParagraph(env, block.id, listBlockTitle('toc', block.title, ctx), 220);
  const size = halfPoints(style.font.size);
  const entries = ctx.layout.headings.map((entry) => {
    const anchor = env.bookmarks.get(entry.blockId);
    const text = new TextRun({ text: entry.chapter ? `${entry.chapter}. ${entry.text}` : entry.text, size });
    const page = new TextRun({ children: block.showPageNo ? [new Tab(), entry.label] : [new Tab()], size });
    return new Paragraph({
      indent: entry.level === 2 ? { left: 320 } : undefined,
      tabStops: [{ type: TabStopType.RIGHT, position: twips(style.margin.left + 400), leader: LeaderType.DOT }],
      children: anchor
        ? [new InternalHyperlink({ anchor, children: [text] }), new InternalHyperlink({ anchor, children: [page] })]
        : [text, page],
    });
  });
  // The entries are the field's current result: Word shows them as written and replaces them when it updates the field.
  body.block(new TableOfContents('Contents', { hyperlink: true, headingStyleRange: '1-2', contentChildren: entries }));
  body.newPage();
}

export function writeNotesIndex(env: BlockEnv, block: NotesIndexBlock, evidence: DocxContext['notes']): void {
  const { body, ctx, style } = env;
  const texts = printedTexts(ctx);
  body.newPage();
  titleParagraph(env, block.id, listBlockTitle('notesIndex', block.title, ctx), 200);
  for (const group of groupByShot(evidence)) {
    const { shotId, shotName } = group[0];
    body.paragraph({
      spacing: { before: 120 },
      children: [run(shotName || ctx.names[shotId] || `#${shotId}`, { size: style.font.size - 0.5, bold: true })],
    });
    const label = env.shotPageLabel(shotId);
    const text = group.map((n) => n.body).join(texts.listSep) + (label ? fillPage(texts.refPage, label) : '');
    body.paragraph({ indent: { left: 240 }, children: [run(text, { size: style.font.size - 0.5, color: '#4b5563' })] });
  }
  body.newPage();
}

export function writeBlank(env: BlockEnv, block: BlankBlock): void {
  const { body } = env;
  body.newPage();
  body.paragraph({
    alignment: AlignmentType.CENTER,
    children: block.note.trim() ? [run(block.note, { size: 9, color: '#9aa7b4' })] : [],
  });
  for (let i = 1; i < block.pages; i += 1) {
    body.newPage();
    body.paragraph({ children: [] });
  }
  body.newPage();
}

export function writeFeature(env: BlockEnv, block: FeatureBlock): void {
  const { body, ctx, style } = env;
  const texts = printedTexts(ctx);
  const area = contentSize(style);
  const title = featureTitleLine(block, env.section, ctx.language);
  for (const [i, ref] of block.refs.entries()) {
    body.newPage();
    if (i === 0 && title) {
      body.paragraph({
        alignment: AlignmentType.CENTER,
        spacing: { after: 160 },
        children: [run(title, { size: 16, bold: true, color: '#0b1220' })],
      });
    }
    const image = ctx.images.get(ref.shotId);
    if (image)
      body.paragraph({ alignment: AlignmentType.CENTER, children: [pictureRun(image, area.w, 0.72 * area.h)] });
    body.paragraph({
      alignment: AlignmentType.CENTER,
      children: [run(shotCaption(ctx, ref.shotId), { size: 9, color: '#4b5563' })],
    });
    const focus = ctx.focus[ref.shotId];
    const purpose = (ref.purpose ?? focus?.purpose ?? '').trim();
    const note = (ref.note ?? focus?.note ?? '').trim();
    if (block.showPurpose && purpose) {
      body.paragraph({
        spacing: { before: 120, after: 80 },
        indent: { left: 240, right: 240 },
        border: { left: { style: BorderStyle.SINGLE, size: 12, color: 'CBD5E1', space: 8 } },
        children: [run(texts.purpose + purpose, { size: 10, color: '#1f2937' })],
      });
    }
    if (note) {
      body.paragraph({
        spacing: { before: 40, after: 80 },
        indent: { left: 240, right: 240 },
        children: [run(texts.note + note, { size: 9, color: '#4b5563' })],
      });
    }
  }
  body.newPage();
}

export function writeDivider(env: BlockEnv, block: DividerBlock): void {
  if (block.style === 'page') {
    env.body.newPage();
    return;
  }
  env.body.paragraph({
    border: { bottom: { style: BorderStyle.SINGLE, size: 4, color: '9AA7B4', space: 1 } },
    children: [],
  });
}

export function writeHeading(env: BlockEnv, block: HeadingBlock): void {
  if (block.level === 1) env.level1 += 1;
  if (block.text.trim() === '') return;
  const text = localizedAllShots(block.text, env.ctx.language);
  const number = block.level === 1 ? headingNumber(env.sectionNumber, env.level1) : null;
  const shown = number ? `${number.shown} ${text}` : text;
  const one = block.level === 1;
  env.body.paragraph({
    heading: one ? HeadingLevel.HEADING_1 : HeadingLevel.HEADING_2,
    alignment: one ? AlignmentType.CENTER : AlignmentType.LEFT,
    spacing: one ? { before: 360, after: 280 } : { before: 240, after: 160 },
    children: marked(env, block.id, [run(shown, { size: one ? 20 : 14, bold: true, color: '#0b1220' })]),
  });
}

export function writeText(env: BlockEnv, block: TextBlock): void {
  if (block.text.trim() === '') return;
  const alignment =
    block.align === 'center'
      ? AlignmentType.CENTER
      : block.align === 'right'
        ? AlignmentType.RIGHT
        : AlignmentType.JUSTIFIED;
  const size = block.size ?? env.style.font.size;
  for (const line of localizedAllShots(block.text, env.ctx.language).split('\n')) {
    env.body.paragraph({
      alignment,
      indent: block.indentFirst ? { firstLine: 480 } : undefined,
      spacing: { after: 100 },
      children: [new TextRun({ text: line, size: halfPoints(size) })],
    });
  }
}
