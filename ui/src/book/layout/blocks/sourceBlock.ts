// Layout of the exhibit sources: the video table and the image table, each under its label,
// drawn as ruled tables whose rows move whole to the next page; optionally padded to a given
// number of pages.
import type { SourceBlock } from '../../model/types';
import { addEntry, blockTitle, closeListBlock, GAP, type PassEnv } from '../env';
import { listBlockTitle, sourceSizeText } from '../printedTexts';
import { imageTable, roundHalf, summaryOf, tableFontSize, videoTable, type SourceTable } from '../sourceTables';

const RULE = '#c9d3e0';

function drawTable(env: PassEnv, blockId: string, table: SourceTable, size: number, fill: number): void {
  const { flow } = env;
  const inset = (100 - fill) * 2;
  const x0 = flow.left - 12 + inset;
  const width = flow.right + 12 - inset - x0;
  const widths = table.shares.map((s) => width * s);
  const lineHeight = 1.55 * size;
  const rows = [table.headers, ...table.rows];
  const line = (x1: number, y1: number, x2: number, y2: number, lineWidth: number) =>
    flow.push({ kind: 'line', blockId, x1, y1, x2, y2, color: RULE, lineWidth });
  rows.forEach((row, r) => {
    const header = r === 0;
    const font = header ? ('bold' as const) : flow.style.font.family;
    const cells = row.map((text, c) => flow.wrap(text === '' ? '—' : text, widths[c] - 4, size, font));
    const height = Math.max(...cells.map((l) => l.length)) * lineHeight + 4;
    const movedOn = !flow.fits(height);
    if (movedOn) flow.newPage();
    const top = flow.y;
    if (header)
      flow.push({
        kind: 'rect',
        blockId,
        x: x0,
        y: top,
        w: width,
        h: height,
        color: '#dfe6ef',
        fill: 'solid',
        opacity: 1,
        lineWidth: 0,
      });
    if (header || movedOn) line(x0, top, x0 + width, top, header ? 1 : 0.6);
    let x = x0;
    cells.forEach((lines, c) => {
      lines.forEach((text, i) => {
        flow.text(blockId, text, x + 2, top + 2 + i * lineHeight, widths[c] - 4, {
          size,
          font,
          color: header ? '#111827' : '#33465c',
          align: 'left',
        });
      });
      line(x, top, x, top + height, 0.6);
      x += widths[c];
    });
    line(x0 + width, top, x0 + width, top + height, 0.6);
    line(x0, top + height, x0 + width, top + height, r === rows.length - 1 ? 1 : 0.6);
    flow.y = top + height;
  });
}

export function layoutSource(env: PassEnv, block: SourceBlock): void {
  const { flow, ctx, doc, texts } = env;
  flow.freshPage();
  const firstPage = flow.page.index;
  const title = listBlockTitle('source', block.title, ctx);
  addEntry(env, block.id, title, 1);
  const body = flow.style.font.size;
  const row = (body - 1) * 1.8;
  flow.ensure(3 * row);
  blockTitle(env, block.id, title);
  const summary = summaryOf(doc, block);
  const size = tableFontSize(summary, body);
  const sizeText = sourceSizeText(ctx);
  const labelSize = Math.max(6.5, roundHalf(body - 1));
  const tables: [boolean, string, SourceTable][] = [
    [block.showVideos, texts.videoSources, videoTable(ctx.videos, summary, texts, sizeText)],
    [block.showImages, texts.imageSources, imageTable(ctx.images2, summary, texts, sizeText)],
  ];
  for (const [shown, label, table] of tables) {
    if (!shown) continue;
    flow.ensure(row);
    flow.text(block.id, label, flow.left, flow.y, flow.width, {
      size: labelSize,
      font: 'bold',
      color: '#334155',
      align: 'left',
    });
    flow.y += row;
    drawTable(env, block.id, table, size, summary.fill);
    flow.y += GAP;
  }
  for (let used = flow.page.index - firstPage + 1; summary.actualPages && used < summary.actualPages; used += 1) {
    flow.newPage();
    flow.text(block.id, ' ', flow.left, flow.y, flow.width, {
      size: 1,
      font: 'serif',
      color: '#ffffff',
      align: 'left',
    });
  }
  closeListBlock(env);
}
