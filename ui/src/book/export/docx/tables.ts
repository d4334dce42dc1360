// The DOCX tables: the exhibit-source tables (ruled, with a repeating header row) and the picture
// grids (fixed rows of exact height that do not split across pages).
import {
  AlignmentType,
  BorderStyle,
  HeightRule,
  Paragraph,
  ShadingType,
  Table,
  TableCell,
  TableLayoutType,
  TableRow,
  VerticalAlign,
  WidthType,
} from 'docx';
import { effectiveGrid } from '../../model/grids';
import { contentSize } from '../../model/pageStyle';
import { shotCaption } from '../../layout/shotCaption';
import type { DocModel, GridBlock, SourceBlock } from '../../model/types';
import {
  imageTable,
  roundHalf,
  summaryOf,
  tableFontSize,
  videoTable,
  type SourceTable,
} from '../../layout/sourceTables';
import { listBlockTitle, printedTexts, sourceSizeText } from '../../layout/printedTexts';
import { twips } from '../units';
import { linesRun, pictureRun, run } from './body';
import { titleParagraph, type BlockEnv } from './blocks';

const rule = { style: BorderStyle.SINGLE, size: 4, color: 'C9D3E0' };
const NO_BORDER = { style: BorderStyle.NONE, size: 0, color: 'FFFFFF' };

function sourceTable(env: BlockEnv, table: SourceTable, size: number, fill: number): Table {
  const width = twips(contentSize(env.style).w + 24);
  const widths = table.shares.map((s) => Math.round(s * width));
  // The cells are padded more as the table fill falls, as the page view spaces them.
  const pad = {
    top: 10 + (100 - fill) * 2,
    bottom: 10 + (100 - fill) * 2,
    left: 40 + (100 - fill) * 4,
    right: 40 + (100 - fill) * 4,
  };
  const rowOf = (cells: string[], header: boolean) =>
    new TableRow({
      tableHeader: header,
      children: cells.map(
        (text, c) =>
          new TableCell({
            width: { size: widths[c], type: WidthType.DXA },
            margins: pad,
            shading: header ? { fill: 'DFE6EF', type: ShadingType.CLEAR, color: 'auto' } : undefined,
            children: [
              new Paragraph({
                spacing: { before: 0, after: 0 },
                children: linesRun(text === '' ? '—' : text, {
                  size,
                  bold: header,
                  color: header ? '#111827' : '#334155',
                }),
              }),
            ],
          }),
      ),
    });
  return new Table({
    width: { size: width, type: WidthType.DXA },
    indent: { size: twips(-12), type: WidthType.DXA },
    layout: TableLayoutType.FIXED,
    columnWidths: widths,
    borders: { top: rule, bottom: rule, left: rule, right: rule, insideHorizontal: rule, insideVertical: rule },
    rows: [rowOf(table.headers, true), ...table.rows.map((r) => rowOf(r, false))],
  });
}

export function writeSource(env: BlockEnv, book: DocModel, block: SourceBlock): void {
  const { body, ctx, style } = env;
  const texts = printedTexts(ctx);
  const summary = summaryOf(book, block);
  const size = tableFontSize(summary, style.font.size);
  body.newPage();
  titleParagraph(env, block.id, listBlockTitle('source', block.title, ctx), 220);
  const docxSize = sourceSizeText(ctx);
  const tables: [boolean, string, SourceTable][] = [
    [block.showVideos, texts.videoSources, videoTable(ctx.videos, summary, texts, docxSize)],
    [block.showImages, texts.imageSources, imageTable(ctx.images2, summary, texts, docxSize)],
  ];
  for (const [shown, label, table] of tables) {
    if (!shown) continue;
    body.paragraph({
      spacing: { after: 60 },
      children: [run(label, { size: roundHalf(style.font.size - 1), bold: true, color: '#334155' })],
    });
    body.block(sourceTable(env, table, size, summary.fill));
  }
  body.newPage();
}

export function writeGrid(env: BlockEnv, book: DocModel, block: GridBlock): void {
  const { body, ctx, style } = env;
  const area = contentSize(style);
  const sizeOf = (id: number) => ctx.images.get(id);
  const { rows, cols } = effectiveGrid(block, style, book.options.orientationLayout, sizeOf);
  const cell = (area.w - block.gap * (cols - 1)) / cols;
  const fill = block.manualFill ? block.fillPct : book.options.gridFillPct;
  const height = ((area.h - block.gap * (rows - 1)) / rows) * (fill / 100);
  const cellOf = (shotId: number | undefined) => {
    const image = shotId === undefined ? undefined : ctx.images.get(shotId);
    const children: Paragraph[] = [];
    if (image && shotId !== undefined) {
      children.push(
        new Paragraph({ alignment: AlignmentType.CENTER, children: [pictureRun(image, 0.96 * cell, height - 26)] }),
      );
      if (block.showCaption) {
        const text = shotCaption(ctx, shotId);
        children.push(
          new Paragraph({ alignment: AlignmentType.CENTER, children: [run(text, { size: 8.5, color: '#4b5563' })] }),
        );
      }
    }
    return new TableCell({
      width: { size: twips(cell), type: WidthType.DXA },
      margins: { top: 40, bottom: 40, left: 40, right: 40 },
      verticalAlign: VerticalAlign.CENTER,
      children: children.length > 0 ? children : [new Paragraph({ children: [] })],
    });
  };
  const tableRows: TableRow[] = [];
  for (let start = 0; start < block.shotRefs.length; start += cols) {
    const ids = Array.from({ length: cols }, (_, c) => block.shotRefs[start + c]?.shotId);
    tableRows.push(
      new TableRow({
        cantSplit: true,
        height: { value: twips(height), rule: HeightRule.EXACT },
        children: ids.map(cellOf),
      }),
    );
  }
  if (tableRows.length === 0) return;
  body.block(
    new Table({
      width: { size: twips(area.w), type: WidthType.DXA },
      layout: TableLayoutType.FIXED,
      columnWidths: Array.from({ length: cols }, () => twips(cell)),
      borders: {
        top: NO_BORDER,
        bottom: NO_BORDER,
        left: NO_BORDER,
        right: NO_BORDER,
        insideHorizontal: NO_BORDER,
        insideVertical: NO_BORDER,
      },
      rows: tableRows,
    }),
  );
  body.paragraph({ children: [] });
}
