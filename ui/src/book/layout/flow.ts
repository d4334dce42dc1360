// The page flow of one layout pass: the pages so far, the current page and its style, and the
// cursor. The content box lies within the margins, below the header band and above the footer
// band of the current style.
import { localizedBookSuffix } from '../model/localize';
import { paperPoints } from '../model/pageStyle';
import type { PageStyle } from '../model/types';
import type { FontKind, ItemAlign, LayoutPage, Measure, PageItem } from './types';
import { wrapText } from './measure';

/** Tolerance of the fit tests, so that rows sized to fill a page exactly do fit. */
const EPS = 0.01;

export interface TextStyle {
  size: number;
  font: FontKind;
  color: string;
  align: ItemAlign;
}

export class Flow {
  readonly pages: LayoutPage[] = [];
  /** Per page: the section's own style (without page-setup changes), for its header and footer. */
  readonly sectionStyles: PageStyle[] = [];
  /** Per page: the key of its section. */
  readonly sectionKeys: (string | undefined)[] = [];
  /** Pages that stay in the book even when nothing is drawn on them (blank pages). */
  readonly kept = new Set<number>();
  y = 0;
  style!: PageStyle;
  private sectionStyle!: PageStyle;
  private sectionId = '';
  private sectionKey: string | undefined;

  constructor(
    private readonly language: string,
    readonly measure: Measure,
  ) {}

  get page(): LayoutPage {
    return this.pages[this.pages.length - 1];
  }

  get left(): number {
    return this.style.margin.left;
  }

  get right(): number {
    return this.page.w - this.style.margin.right;
  }

  get width(): number {
    return this.right - this.left;
  }

  get top(): number {
    const header = this.style.header;
    const band = header.enabled && localizedBookSuffix(header.text, this.language).trim() !== '' ? header.size + 8 : 0;
    return this.style.margin.top + band;
  }

  get bottom(): number {
    const band = this.style.footer.pageNo ? this.style.footer.size + 8 : 0;
    return this.page.h - this.style.margin.bottom - band;
  }

  get isEmpty(): boolean {
    return this.pages.length === 0 || this.page.items.length === 0;
  }

  /** Starts a section: its style is in force, and it begins on a new page (an empty one is taken over). */
  startSection(id: string, key: string | undefined, style: PageStyle): void {
    this.sectionId = id;
    this.sectionKey = key;
    this.sectionStyle = style;
    this.style = style;
    this.freshPage();
  }

  /** A page-setup change: the style takes its size, orientation and margins; content goes on a fresh page. */
  setStyle(style: PageStyle): void {
    this.style = style;
    this.freshPage();
  }

  newPage(): void {
    const { w, h } = paperPoints(this.style.size, this.style.landscape);
    this.pages.push({ index: this.pages.length, w, h, sectionId: this.sectionId, items: [] });
    this.sectionStyles.push(this.sectionStyle);
    this.sectionKeys.push(this.sectionKey);
    this.y = this.top;
  }

  /** A new page, unless the current one is empty: that one is taken over with the current style and section. */
  freshPage(): void {
    if (this.pages.length === 0 || this.page.items.length > 0 || this.kept.has(this.page.index)) {
      this.newPage();
      return;
    }
    const i = this.page.index;
    const { w, h } = paperPoints(this.style.size, this.style.landscape);
    Object.assign(this.page, { w, h, sectionId: this.sectionId });
    delete this.page.cover;
    this.sectionStyles[i] = this.sectionStyle;
    this.sectionKeys[i] = this.sectionKey;
    this.y = this.top;
  }

  /** A new page when the current one holds anything. */
  breakIfUsed(): void {
    if (!this.isEmpty) this.newPage();
  }

  fits(height: number): boolean {
    return this.y + height <= this.bottom + EPS;
  }

  /** A new page unless `height` fits below the cursor. */
  ensure(height: number): void {
    if (!this.fits(height)) this.newPage();
  }

  push(item: PageItem): void {
    this.page.items.push(item);
  }

  text(blockId: string, text: string, x: number, y: number, w: number, style: TextStyle): void {
    this.push({ kind: 'text', blockId, x, y, w, text, ...style });
  }

  wrap(text: string, width: number, size: number, font: FontKind = 'serif'): string[] {
    return wrapText(text, width, size, font, this.measure);
  }

  /**
   * Writes lines at the cursor over the content width (or the given span), one every `pitch`
   * points; a line that does not fit goes to a new page when `breakLines` is set.
   */
  lines(
    blockId: string,
    lines: string[],
    style: TextStyle,
    pitch: number,
    span?: { x: number; w: number },
    breakLines = true,
  ): void {
    for (const line of lines) {
      if (breakLines) this.ensure(pitch);
      this.text(blockId, line, span?.x ?? this.left, this.y, span?.w ?? this.width, style);
      this.y += pitch;
    }
  }
}
