// The choices of the inspector's selects, as dictionary keys.
import type { DocBlock, FooterStyleName, FrontNumbering, ImageSort, PaperSize } from '../../../book';

export const PAPER_KEYS: Record<PaperSize, string> = {
  A3: 'doc.paper.a3',
  A4: 'doc.paper.a4',
  A5: 'doc.paper.a5',
  B5: 'doc.paper.b5',
  Letter: 'doc.paper.letter',
  Legal: 'doc.paper.legal',
};

/** The papers a page-setup block offers. */
export const SETUP_PAPERS: readonly PaperSize[] = ['A4', 'A5', 'B5', 'Letter', 'Legal'];

export const SORT_KEYS: Record<ImageSort, string> = {
  pointAsc: 'assemble.sort.point.asc',
  pointDesc: 'assemble.sort.point.desc',
  nameAsc: 'assemble.sort.name.asc',
  nameDesc: 'assemble.sort.name.desc',
};

export const PAGE_NO_STYLE_KEYS: Record<FooterStyleName, string> = {
  page: 'doc.f.pageNoStyle.page',
  slash: 'doc.f.pageNoStyle.slash',
  dash: 'doc.f.pageNoStyle.dash',
};

export const FRONT_NUMBERING_KEYS: Record<FrontNumbering, string> = {
  continue: 'doc.frontNumbering.continue',
  roman: 'doc.frontNumbering.roman',
  none: 'doc.frontNumbering.none',
};

/** Select options from a value → key table, translated. */
export const choices = <V extends string>(keys: Record<V, string>, t: (key: string) => string, only?: readonly V[]) =>
  (only ?? (Object.keys(keys) as V[])).map((value) => ({ value, label: t(keys[value]) }));

/** The name of each block kind. */
export const KIND_KEYS: Record<DocBlock['kind'], string> = {
  heading: 'doc.blk.heading',
  text: 'doc.blk.text',
  grid: 'doc.blk.grid',
  cover: 'doc.blk.cover',
  toc: 'doc.blk.toc',
  source: 'doc.blk.source',
  blank: 'doc.blk.blank',
  notesIndex: 'doc.blk.index',
  feature: 'doc.blk.feature',
  pageSetup: 'doc.blk.setup',
  divider: 'doc.blk.divider',
};
