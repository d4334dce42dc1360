// Text of the PDF drawn on canvases at twice its point size and encoded as PNG: the title strip,
// captions and whole evidence-list pages. Chinese text needs no embedded font this way; the font
// lists end in the installed Noto CJK family before the generic one.
import { NO_CANVAS, context2d, encodeCanvas, makeCanvas, type Context2D } from './canvas';
import {
  EVIDENCE_HEADER_HEIGHT,
  EVIDENCE_LINE,
  EVIDENCE_SHARES,
  captionLines,
  paginateRows,
  wrapToWidth,
  type EvidenceRow,
  type Measure,
} from './pdfGeometry';
import type { EvidenceEntry, PictureTexts } from './types';

export const SANS = '"Microsoft YaHei", "PingFang SC", "SimHei", "Noto Sans CJK SC", sans-serif';
export const MONO = 'Consolas, monospace';

/** A rendered text: PNG bytes at twice the point size, and its size in points. */
export interface RasterStrip {
  png: Uint8Array;
  width: number;
  height: number;
}

const SCALE = 2;

function scaledCanvas(width: number, height: number): { canvas: ReturnType<typeof makeCanvas>; ctx: Context2D } {
  const canvas = makeCanvas(Math.max(1, Math.round(width * SCALE)), Math.max(1, Math.round(height * SCALE)));
  const ctx = context2d(canvas);
  if (!ctx) throw new Error(NO_CANVAS);
  ctx.scale(SCALE, SCALE);
  return { canvas, ctx };
}

function measurer(font: string): Measure | null {
  const ctx = context2d(makeCanvas(1, 1));
  if (!ctx) return null;
  ctx.font = font;
  return (text) => ctx.measureText(text).width;
}

export async function renderTitleStrip(title: string, width: number): Promise<RasterStrip> {
  const { canvas, ctx } = scaledCanvas(width, 20);
  ctx.font = `500 11px ${SANS}`;
  ctx.fillStyle = '#334155';
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(title, width / 2, 10);
  return { png: await encodeCanvas(canvas, 'image/png'), width, height: 20 };
}

const PAGE_LABEL_FONT = `400 9px ${SANS}`;
export const PAGE_LABEL_HEIGHT = 12;

/** A page label: one line at 9 points, as wide as the text. */
export async function renderPageLabel(text: string): Promise<RasterStrip> {
  const measure = measurer(PAGE_LABEL_FONT);
  if (!measure) throw new Error(NO_CANVAS);
  const width = Math.max(1, Math.ceil(measure(text)) + 2);
  const { canvas, ctx } = scaledCanvas(width, PAGE_LABEL_HEIGHT);
  ctx.font = PAGE_LABEL_FONT;
  ctx.fillStyle = '#595959';
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(text, width / 2, PAGE_LABEL_HEIGHT / 2);
  return { png: await encodeCanvas(canvas, 'image/png'), width, height: PAGE_LABEL_HEIGHT };
}

const CAPTION_FONT = `400 7.5px ${SANS}`;
const CAPTION_LINE = 10;

/** The caption in at most maxLines lines of the width; an empty strip without a 2-D context. */
export async function renderCaption(text: string, width: number, maxLines: number): Promise<RasterStrip> {
  const measure = measurer(CAPTION_FONT);
  if (!measure) return { png: new Uint8Array(0), width: 0, height: 0 };
  const lines = captionLines(measure, text, width, maxLines);
  const height = lines.length * CAPTION_LINE;
  const { canvas, ctx } = scaledCanvas(width, height);
  ctx.font = CAPTION_FONT;
  ctx.fillStyle = '#6b7280';
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  lines.forEach((line, i) => ctx.fillText(line, width / 2, CAPTION_LINE / 2 + i * CAPTION_LINE));
  return { png: await encodeCanvas(canvas, 'image/png'), width, height };
}

const HEADER_CELL_FONT = `700 8px ${SANS}`;
const BODY_FONT = `400 7px ${SANS}`;
const MONO_FONT = `400 7px ${MONO}`;

/** The evidence table's rows, header first; every cell broken to its column width less 4. */
export function layoutEvidenceRows(
  headers: readonly string[],
  entries: EvidenceEntry[],
  body: Measure,
  mono: Measure,
  margin: number,
  pageWidth: number,
): EvidenceRow[] {
  const tw = pageWidth - 2 * margin;
  const rows: EvidenceRow[] = [
    {
      header: true,
      height: EVIDENCE_HEADER_HEIGHT,
      cells: headers.map((text) => ({ text, mono: false, color: '#1e293b' })),
    },
  ];
  for (const entry of entries) {
    for (const f of entry.files) {
      const texts = [f.fileName, f.duration, f.size, f.noHash ? '—' : f.hash];
      const cells = texts.map((text, i) => {
        const isMono = i === 3;
        const lines = wrapToWidth(isMono ? mono : body, text, tw * EVIDENCE_SHARES[i]! - 4);
        return { lines, cell: { text: lines.join('\n'), mono: isMono, color: '#0f172a' } };
      });
      const most = Math.max(...cells.map((c) => c.lines.length));
      rows.push({ header: false, height: 4 + most * EVIDENCE_LINE + 4, cells: cells.map((c) => c.cell) });
    }
  }
  return rows;
}

export async function renderEvidencePage(
  rows: EvidenceRow[],
  pageIndex: number,
  margin: number,
  title: string,
  source: string,
  pageWidth: number,
  pageHeight: number,
  texts: PictureTexts,
): Promise<RasterStrip> {
  const { canvas, ctx } = scaledCanvas(pageWidth, pageHeight);
  ctx.fillStyle = '#ffffff';
  ctx.fillRect(0, 0, pageWidth, pageHeight);
  let y = margin;
  const line = (text: string, font: string, color: string, baseline: number, advance: number) => {
    ctx.font = font;
    ctx.fillStyle = color;
    ctx.fillText(text, margin, y + baseline);
    y += advance;
  };
  if (pageIndex === 0) {
    line(texts.evidenceTitle, `700 13px ${SANS}`, '#0f172a', 13, 22);
    if (source) line(source, `400 9px ${SANS}`, '#475569', 8, 18);
    const note = texts.evidenceNote;
    line(title ? `${note} · ${title}` : note, `400 8px ${SANS}`, '#64748b', 8, 18);
  } else {
    y += 10;
  }
  const tw = pageWidth - 2 * margin;
  const edges = [margin];
  for (const share of EVIDENCE_SHARES) edges.push(edges[edges.length - 1]! + tw * share);
  edges[edges.length - 1] = margin + tw;
  const total = rows.reduce((sum, r) => sum + r.height, 0);

  ctx.fillStyle = '#f1f5f9';
  if (rows[0]?.header) ctx.fillRect(margin, y, tw, rows[0].height);
  ctx.strokeStyle = '#cbd5e1';
  ctx.lineWidth = 0.6;
  ctx.strokeRect(margin, y, tw, total);
  for (const edge of edges.slice(1, -1)) {
    ctx.beginPath();
    ctx.moveTo(edge, y);
    ctx.lineTo(edge, y + total);
    ctx.stroke();
  }
  let top = y;
  for (const row of rows) {
    row.cells.forEach((cell, i) => {
      ctx.font = row.header ? HEADER_CELL_FONT : cell.mono ? MONO_FONT : BODY_FONT;
      ctx.fillStyle = cell.color;
      const lines = cell.text.split('\n');
      const first = top + row.height / 2 - (lines.length * EVIDENCE_LINE) / 2 + EVIDENCE_LINE * 0.8;
      lines.forEach((text, k) => ctx.fillText(text, edges[i]! + 2, first + k * EVIDENCE_LINE));
    });
    top += row.height;
    ctx.beginPath();
    ctx.moveTo(margin, top);
    ctx.lineTo(margin + tw, top);
    ctx.stroke();
  }
  return { png: await encodeCanvas(canvas, 'image/png'), width: pageWidth, height: pageHeight };
}

/** One full-page raster per evidence page; a list without files gives none. */
export async function paginateEvidence(
  entries: EvidenceEntry[],
  margin: number,
  title: string,
  source: string,
  pageWidth: number,
  pageHeight: number,
  texts: PictureTexts,
): Promise<RasterStrip[]> {
  const body = measurer(BODY_FONT);
  const mono = measurer(MONO_FONT);
  if (!body || !mono) throw new Error(NO_CANVAS);
  const [header, ...rows] = layoutEvidenceRows(texts.columns, entries, body, mono, margin, pageWidth);
  const pages = paginateRows(rows, pageHeight - 2 * margin, !!source);
  const out: RasterStrip[] = [];
  for (let i = 0; i < pages.length; i += 1) {
    out.push(await renderEvidencePage([header!, ...pages[i]!], i, margin, title, source, pageWidth, pageHeight, texts));
  }
  return out;
}
