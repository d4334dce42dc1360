// The body of one DOCX section as it is written: paragraphs and tables in order, and where the
// page breaks fall. A block that begins a page asks for a new page; the break is made before the
// next thing written (so that no break ends a section and leaves an empty page behind it).
import { ImageRun, Paragraph, Table, TextRun, type FileChild, type IParagraphOptions } from 'docx';
import type { RenderedImage } from '../renderShotImage';
import { hexColor, halfPoints, pictureSide } from '../units';

export class SectionBody {
  readonly children: FileChild[] = [];
  private atTop = true;
  private pendingBreak = false;

  /** The next thing written starts a new page, unless nothing has been written on this one. */
  newPage(): void {
    if (this.atTop) return;
    this.pendingBreak = true;
    this.atTop = true;
  }

  paragraph(options: IParagraphOptions): void {
    const breakFirst = this.pendingBreak;
    this.pendingBreak = false;
    this.atTop = false;
    this.children.push(new Paragraph(breakFirst ? { ...options, pageBreakBefore: true } : options));
  }

  /** A table, or the contents field: a page break before it is a paragraph of its own, one point high. */
  block(child: Table | FileChild): void {
    if (this.pendingBreak) {
      this.pendingBreak = false;
      this.children.push(
        new Paragraph({
          pageBreakBefore: true,
          spacing: { before: 0, after: 0, line: 20, lineRule: 'exact' },
          children: [],
        }),
      );
    }
    this.atTop = false;
    this.children.push(child);
  }
}

export interface RunStyle {
  size: number;
  color?: string;
  bold?: boolean;
}

/** A run of text in points and a CSS or hexadecimal colour. */
export function run(text: string, style: RunStyle): TextRun {
  return new TextRun({
    text,
    size: halfPoints(style.size),
    bold: style.bold,
    color: style.color ? hexColor(style.color) : undefined,
  });
}

/** Runs for a text whose line feeds become line breaks. */
export function linesRun(text: string, style: RunStyle): TextRun[] {
  return text.split('\n').map(
    (line, i) =>
      new TextRun({
        text: line,
        break: i > 0 ? 1 : undefined,
        size: halfPoints(style.size),
        bold: style.bold,
        color: style.color ? hexColor(style.color) : undefined,
      }),
  );
}

/** The picture fitted into a box of points, ratio kept. */
export function pictureRun(image: RenderedImage, boxW: number, boxH: number): ImageRun {
  const scale = Math.min(boxW / image.w, boxH / image.h);
  return new ImageRun({
    type: image.mime === 'image/png' ? 'png' : 'jpg',
    data: image.bytes,
    transformation: { width: pictureSide(image.w * scale), height: pictureSide(image.h * scale) },
  });
}
