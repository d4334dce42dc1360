// Page numbers of a laid-out book. The front matter (sections keyed "front") is numbered on with
// the body ("continue"), in lower-case roman numerals ("roman") or not at all ("none"); in the
// last two modes the body counts from its first page. The footer adds its start number; the
// contents labels do not.
import { fillPage, type DocTexts } from '../model/docTexts';
import type { FooterStyle, FrontNumbering } from '../model/types';

const ROMAN: [number, string][] = [
  [10, 'x'],
  [9, 'ix'],
  [5, 'v'],
  [4, 'iv'],
  [1, 'i'],
];

/** Lower-case roman numeral from x, ix, v, iv and i only (so 40 is "xxxx"). */
export function roman(n: number): string {
  let rest = Math.max(0, Math.floor(n));
  let out = '';
  for (const [value, glyphs] of ROMAN) {
    while (rest >= value) {
      out += glyphs;
      rest -= value;
    }
  }
  return out;
}

/** The 0-based index of the first page outside the front matter, or -1 when every page is front matter. */
export function firstBodyIndex(pageSectionKeys: readonly (string | undefined)[]): number {
  return pageSectionKeys.findIndex((k) => k !== 'front');
}

/** The contents label of the page at index i, and the page number the entry keeps. */
export function contentsLabel(i: number, firstBody: number, mode: FrontNumbering): { label: string; page: number } {
  const offset = mode === 'continue' ? 0 : Math.max(0, firstBody);
  const page = i + 1 - offset;
  if (i < firstBody) {
    if (mode === 'roman') return { label: roman(i + 1), page };
    if (mode === 'none') return { label: '', page };
  }
  return { label: String(page), page };
}

/** The footer's page-number text of the page at index i of `pages`, or null for none. */
export function footerLabel(
  i: number,
  pages: number,
  firstBody: number,
  mode: FrontNumbering,
  footer: FooterStyle,
  texts: DocTexts,
): string | null {
  const first = firstBody < 0 ? 0 : firstBody;
  const offset = mode === 'continue' ? 0 : first;
  const total = Math.max(1, pages - offset);
  let shown = String(footer.start + i - offset);
  if (i < first) {
    if (mode === 'none') return null;
    if (mode === 'roman') shown = roman(i + 1);
  }
  switch (footer.style) {
    case 'slash':
      return footer.total ? `${shown} / ${total}` : shown;
    case 'dash':
      return `— ${shown} —`;
    default:
      return footer.total ? fillPage(texts.pageOf, shown, total) : fillPage(texts.pageOnly, shown);
  }
}
