// Page styles: paper sizes in points, the default style of a new book, how a stored style reads
// back, and the effective style of a section (book style, section setting, the section's own).
import { isPlainObject } from '../../platform/localStore';
import {
  PAPER_SIZES,
  type DocModel,
  type DocSection,
  type PageStyle,
  type PaperSize,
  type PartialPageStyle,
} from './types';

const PAPER_POINTS: Record<PaperSize, [number, number]> = {
  A3: [841.89, 1190.55],
  A4: [595.28, 841.89],
  A5: [419.53, 595.28],
  B5: [498.9, 708.66],
  Letter: [612, 792],
  Legal: [612, 1008],
};

export const DEFAULT_MARGIN = 56;
/** The body size of a new book. */
export const NEW_BOOK_FONT_SIZE = 10.5;
/** The body size a stored style reads back with when its size is not a finite number. */
export const STORED_FONT_SIZE_FALLBACK = 11;

export function isPaperSize(v: unknown): v is PaperSize {
  return typeof v === 'string' && (PAPER_SIZES as readonly string[]).includes(v);
}

/** Width and height in points with the orientation applied; an unknown size is A4. */
export function paperPoints(size: string, landscape: boolean): { w: number; h: number } {
  const [w, h] = PAPER_POINTS[isPaperSize(size) ? size : 'A4'];
  return landscape ? { w: h, h: w } : { w, h };
}

export function defaultPageStyle(): PageStyle {
  return {
    size: 'A4',
    landscape: false,
    margin: { top: DEFAULT_MARGIN, right: DEFAULT_MARGIN, bottom: DEFAULT_MARGIN, left: DEFAULT_MARGIN },
    header: { enabled: true, text: '证据册', size: 9, align: 'center' },
    footer: { pageNo: true, total: true, start: 1, size: 9, style: 'page', text: '' },
    font: { family: 'serif', size: NEW_BOOK_FONT_SIZE, lineHeight: 1.6 },
  };
}

export const clamp = (v: number, lo: number, hi: number): number => Math.min(hi, Math.max(lo, v));

/** A finite number clamped to lo..hi, else the fallback. */
export function clampOr(v: unknown, lo: number, hi: number, fallback: number): number {
  return typeof v === 'number' && Number.isFinite(v) ? clamp(v, lo, hi) : fallback;
}

const textOr = (v: unknown, fallback = ''): string => (typeof v === 'string' ? v : fallback);
const objectOf = (v: unknown): Record<string, unknown> => (isPlainObject(v) ? v : {});

/** Reads a stored page style back; every field that is missing or out of its kind takes its default. */
export function normalizePageStyle(value: unknown): PageStyle {
  const raw = objectOf(value);
  const margin = objectOf(raw.margin);
  const header = objectOf(raw.header);
  const footer = objectOf(raw.footer);
  const font = objectOf(raw.font);
  const side = (v: unknown) => clampOr(v, 0, 200, DEFAULT_MARGIN);
  return {
    size: isPaperSize(raw.size) ? raw.size : 'A4',
    landscape: raw.landscape === true,
    margin: { top: side(margin.top), right: side(margin.right), bottom: side(margin.bottom), left: side(margin.left) },
    header: {
      enabled: header.enabled !== false,
      text: textOr(header.text),
      size: clampOr(header.size, 6, 24, 9),
      align: header.align === 'left' || header.align === 'right' ? header.align : 'center',
    },
    footer: {
      pageNo: footer.pageNo !== false,
      total: footer.total !== false,
      start:
        typeof footer.start === 'number' && Number.isFinite(footer.start)
          ? clamp(Math.round(footer.start), 1, 9999)
          : 1,
      size: clampOr(footer.size, 6, 24, 9),
      style: footer.style === 'slash' || footer.style === 'dash' ? footer.style : 'page',
      text: textOr(footer.text),
    },
    font: {
      family: font.family === 'sans' ? 'sans' : 'serif',
      size: clampOr(font.size, 6, 32, STORED_FONT_SIZE_FALLBACK),
      lineHeight: clampOr(font.lineHeight, 1, 3, 1.6),
    },
  };
}

/** Lays an override over a style: size and orientation replace, margin, header, footer and font merge field by field. */
export function overlayPageStyle(base: PageStyle, over: PartialPageStyle | undefined): PageStyle {
  if (!isPlainObject(over)) return base;
  const merged: Record<string, unknown> = { ...base };
  if (over.size !== undefined) merged.size = over.size;
  if (over.landscape !== undefined) merged.landscape = over.landscape;
  for (const part of ['margin', 'header', 'footer', 'font'] as const) {
    if (isPlainObject(over[part])) merged[part] = { ...base[part], ...over[part] };
  }
  return normalizePageStyle(merged);
}

/** The key under which the section inspector stores a section's settings. */
export const sectionSettingsKey = (section: DocSection): string => section.key ?? section.id;

/**
 * The style of a section: the book's, then its own override, then its section setting. The own
 * override is written by the default book and the loader (a chapter's header names the chapter);
 * the setting is what the user chose in the section inspector, so it has the last word.
 */
export function sectionPageStyle(doc: DocModel, section: DocSection): PageStyle {
  const setting = doc.sectionSettings?.[sectionSettingsKey(section)];
  return overlayPageStyle(overlayPageStyle(doc.page, section.page), setting);
}

/** The text area of a style (margins only), in points. */
export function contentSize(style: PageStyle): { w: number; h: number } {
  const { w, h } = paperPoints(style.size, style.landscape);
  return { w: w - style.margin.left - style.margin.right, h: h - style.margin.top - style.margin.bottom };
}
