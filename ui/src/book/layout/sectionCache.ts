// The passes of one layout differ only where the contents and the notes index are: every other
// section is laid out the same in each pass but for its page numbers, since a section always
// starts on a page of its own. Such a section's pages are kept from the first pass and set in
// again at the page where the section starts, with their numbers shifted.
import type { DocBlock, DocSection, PageStyle } from '../model/types';
import type { Flow } from './flow';
import type { LayoutHeading, LayoutPage } from './types';

export interface SectionRecord {
  /** The section's pages, numbered from 0, with their items as the section left them. */
  pages: LayoutPage[];
  styles: PageStyle[];
  keys: (string | undefined)[];
  /** Kept (blank) pages, from 0. */
  kept: number[];
  /** Contents entries, their pages counted from the section's first page (0). */
  headings: LayoutHeading[];
  /** The first page (from 0) of each shot in the section. */
  shotPages: [shotId: number, page: number][];
  y: number;
  style: PageStyle;
}

export type SectionCache = Map<DocSection, SectionRecord>;

/** Whether the section reads what the previous pass found (its contents or its notes index). */
export function readsPreviousPass(blocks: readonly DocBlock[]): boolean {
  return blocks.some((b) => b.kind === 'toc' || b.kind === 'notesIndex');
}

/** The section laid out from page `start` to the end of the flow, numbered from 0. */
export function recordSection(
  flow: Flow,
  start: number,
  headings: readonly LayoutHeading[],
  shotPages: Readonly<Record<number, number>>,
): SectionRecord {
  return {
    pages: flow.pages.slice(start).map((p) => ({ ...p, index: p.index - start, items: p.items.slice() })),
    styles: flow.sectionStyles.slice(start),
    keys: flow.sectionKeys.slice(start),
    kept: [...flow.kept].filter((i) => i >= start).map((i) => i - start),
    headings: headings.map((h) => ({ ...h, page: h.page - 1 - start })),
    shotPages: Object.entries(shotPages).map(([id, page]) => [Number(id), page - 1 - start]),
    y: flow.y,
    style: flow.style,
  };
}

/**
 * Sets a recorded section in at page `start`, the empty page the flow has just begun the section
 * on; its entries go to `headings` and its shots' pages to `shotPages` (a shot keeps an earlier page).
 */
export function replaySection(
  flow: Flow,
  start: number,
  record: SectionRecord,
  headings: LayoutHeading[],
  shotPages: Record<number, number>,
): void {
  flow.pages.length = start;
  flow.sectionStyles.length = start;
  flow.sectionKeys.length = start;
  for (const page of record.pages) flow.pages.push({ ...page, index: page.index + start, items: page.items.slice() });
  flow.sectionStyles.push(...record.styles);
  flow.sectionKeys.push(...record.keys);
  for (const i of record.kept) flow.kept.add(i + start);
  for (const h of record.headings) {
    const page = h.page + 1 + start;
    headings.push({ ...h, page, label: String(page) });
  }
  for (const [shotId, page] of record.shotPages) shotPages[shotId] ??= page + 1 + start;
  flow.y = record.y;
  flow.style = record.style;
}
