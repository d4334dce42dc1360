// The book-wide settings of the global inspector as pure edits: each takes the book and answers
// the changed book (the same object when nothing changes), and each group has its reset and its
// "differs from the defaults" test.
import { autoGridSize, defaultPageStyle } from '../../../book';
import type {
  DocModel,
  DocOptions,
  FooterStyle,
  FrontNumbering,
  HeaderStyle,
  ImageSort,
  OrientationLayout,
  PageStyle,
  PaperSize,
  Structure,
} from '../../../book';

export type Orientation = 'landscape' | 'portrait';
export type GridAxis = 'rows' | 'cols';

const DEFAULT_MARGIN = defaultPageStyle().margin.top;
const DEFAULT_TABLE_FILL = 100;

const withPage = (book: DocModel, page: Partial<PageStyle>): DocModel => ({ ...book, page: { ...book.page, ...page } });
const withOptions = (book: DocModel, options: Partial<DocOptions>): DocModel => ({
  ...book,
  options: { ...book.options, ...options },
});

/** A book whose value differs from the old one; the same book when it does not. */
function changed<T>(book: DocModel, old: T, next: T, apply: () => DocModel): DocModel {
  return JSON.stringify(old) === JSON.stringify(next) ? book : apply();
}

// ---- Layout ----

export const setPaper = (book: DocModel, size: PaperSize): DocModel =>
  changed(book, book.page.size, size, () => withPage(book, { size }));

export const setLandscape = (book: DocModel, landscape: boolean): DocModel =>
  changed(book, book.page.landscape, landscape, () => withPage(book, { landscape }));

/** The margin typed into the number field: 1..100, unparsable text gives the default. */
export function parseMarginText(text: string): number {
  const value = Number(text.trim().replace(',', '.'));
  if (text.trim() === '' || !Number.isFinite(value)) return DEFAULT_MARGIN;
  return Math.min(100, Math.max(1, value));
}

/** Sets all four margins of the book. */
export function setAllMargins(book: DocModel, points: number): DocModel {
  const margin = { top: points, right: points, bottom: points, left: points };
  return changed(book, book.page.margin, margin, () => withPage(book, { margin }));
}

export const setBodySize = (book: DocModel, size: number): DocModel =>
  changed(book, book.page.font.size, size, () => withPage(book, { font: { ...book.page.font, size } }));

export const setGridFill = (book: DocModel, pct: number): DocModel =>
  changed(book, book.options.gridFillPct, pct, () => withOptions(book, { gridFillPct: pct }));

export const setTablePadding = (book: DocModel, fill: number): DocModel =>
  changed(book, book.options.summary.fill, fill, () =>
    withOptions(book, { summary: { ...book.options.summary, fill } }),
  );

export const setMixedLayout = (book: DocModel, on: boolean): DocModel =>
  changed(book, book.options.mixedLayout, on, () => withOptions(book, { mixedLayout: on }));

export const setImageSort = (book: DocModel, sort: ImageSort): DocModel =>
  changed(book, book.options.imageSort, sort, () => withOptions(book, { imageSort: sort }));

const KEYS = {
  landscape: { rows: 'landscapeRows', cols: 'landscapeCols', flag: 'landscapeDefault' },
  portrait: { rows: 'portraitRows', cols: 'portraitCols', flag: 'portraitDefault' },
} as const;

/** What a cleared stepper stores: 2 rows × 3 columns for wide images, 3 × 2 for tall ones. */
const CLEARED = { landscape: { rows: 2, cols: 3 }, portrait: { rows: 3, cols: 2 } } as const;

/** The orientation overrides with the given fields set; undefined fields removed, the object gone when empty. */
function withOrientation(book: DocModel, patch: Partial<Record<keyof OrientationLayout, unknown>>): DocModel {
  const next: Record<string, unknown> = { ...book.options.orientationLayout, ...patch };
  for (const k of Object.keys(next)) if (next[k] === undefined) delete next[k];
  const layout = Object.keys(next).length > 0 ? (next as OrientationLayout) : undefined;
  return changed(book, book.options.orientationLayout, layout, () => {
    const options: DocOptions = { ...book.options, orientationLayout: layout };
    if (!layout) delete options.orientationLayout;
    return { ...book, options };
  });
}

/** The grid-for-orientation "default" box: checked while the stored size is the automatic one. */
export function isGridDefault(book: DocModel, orientation: Orientation): boolean {
  const keys = KEYS[orientation];
  const layout = book.options.orientationLayout;
  if (layout?.[keys.flag] === false) return false;
  const auto = autoGridSize(book.page, orientation === 'portrait');
  return (layout?.[keys.rows] ?? auto.rows) === auto.rows && (layout?.[keys.cols] ?? auto.cols) === auto.cols;
}

/** Checking stores the automatic size and removes the "not default" flag; unchecking sets that flag. */
export function setGridDefault(book: DocModel, orientation: Orientation, on: boolean): DocModel {
  const keys = KEYS[orientation];
  if (!on) return withOrientation(book, { [keys.flag]: false });
  const auto = autoGridSize(book.page, orientation === 'portrait');
  return withOrientation(book, { [keys.rows]: auto.rows, [keys.cols]: auto.cols, [keys.flag]: undefined });
}

/** A rows or columns stepper of an orientation; a cleared stepper stores the fixed fallback. */
export function setOrientationGrid(
  book: DocModel,
  orientation: Orientation,
  axis: GridAxis,
  value: number | undefined,
): DocModel {
  const stored = value === undefined ? CLEARED[orientation][axis] : Math.min(10, Math.max(1, Math.round(value)));
  return withOrientation(book, { [KEYS[orientation][axis]]: stored });
}

export function resetLayout(book: DocModel): DocModel {
  const d = defaultPageStyle();
  const page: PageStyle = { ...book.page, size: d.size, landscape: d.landscape, margin: d.margin, font: d.font };
  const options: DocOptions = { ...book.options, summary: { ...book.options.summary, fill: DEFAULT_TABLE_FILL } };
  delete options.orientationLayout;
  return { ...book, page, options };
}

export function isLayoutDefault(book: DocModel): boolean {
  const d = defaultPageStyle();
  return (
    book.page.size === d.size &&
    book.page.landscape === d.landscape &&
    book.page.margin.top === d.margin.top &&
    book.page.font.size === d.font.size &&
    book.options.orientationLayout === undefined &&
    book.options.summary.fill === DEFAULT_TABLE_FILL
  );
}

// ---- Content ----

export const setStructure = (book: DocModel, kind: keyof Structure, on: boolean): DocModel =>
  changed(book, book.options.structure[kind], on, () =>
    withOptions(book, { structure: { ...book.options.structure, [kind]: on } }),
  );

export const setShowOriginal = (book: DocModel, on: boolean): DocModel =>
  changed(book, book.options.showOriginal, on, () => withOptions(book, { showOriginal: on }));

export const setShowAnnotations = (book: DocModel, on: boolean): DocModel =>
  changed(book, book.options.showAnnotations, on, () => withOptions(book, { showAnnotations: on }));

export const setFeatureShowPurpose = (book: DocModel, on: boolean): DocModel =>
  changed(book, book.options.featureDefaults.showPurpose, on, () =>
    withOptions(book, { featureDefaults: { ...book.options.featureDefaults, showPurpose: on } }),
  );

const ALL_ON: Structure = { cover: true, toc: true, source: true, notesIndex: true };

export const resetContent = (book: DocModel): DocModel =>
  withOptions(book, {
    showOriginal: true,
    showAnnotations: true,
    structure: { ...ALL_ON },
    featureDefaults: { showMeta: true, showPurpose: true },
  });

export function isContentDefault(book: DocModel): boolean {
  const o = book.options;
  return (
    o.showOriginal &&
    o.showAnnotations &&
    Object.values(o.structure).every(Boolean) &&
    o.featureDefaults.showMeta &&
    o.featureDefaults.showPurpose
  );
}

// ---- Header and footer ----

export const setHeader = (book: DocModel, patch: Partial<HeaderStyle>): DocModel =>
  changed(book, book.page.header, { ...book.page.header, ...patch }, () =>
    withPage(book, { header: { ...book.page.header, ...patch } }),
  );

export const setFooter = (book: DocModel, patch: Partial<FooterStyle>): DocModel =>
  changed(book, book.page.footer, { ...book.page.footer, ...patch }, () =>
    withPage(book, { footer: { ...book.page.footer, ...patch } }),
  );

export const setFrontNumbering = (book: DocModel, mode: FrontNumbering): DocModel =>
  changed(book, book.options.frontNumbering, mode, () => withOptions(book, { frontNumbering: mode }));

export function resetHeaderFooter(book: DocModel): DocModel {
  const d = defaultPageStyle();
  return withPage(book, { header: d.header, footer: d.footer });
}

export function isHeaderFooterDefault(book: DocModel): boolean {
  const d = defaultPageStyle();
  return JSON.stringify([book.page.header, book.page.footer]) === JSON.stringify([d.header, d.footer]);
}
