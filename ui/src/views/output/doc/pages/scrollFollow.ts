// Where the pages pane stands: the page at its top, the block under its top line, and where a
// block, a figure or a section starts in the layout.
import type { DocLayout } from '../../../../book';

/** The line below the pane's top that decides the current page and block, in pixels. */
export const FOLLOW_LINE = 32;

const own = (id: string | undefined): id is string => !!id && !id.startsWith('__');

/**
 * The block the pane shows at its top: the last page slot whose top is above the line, and in it
 * the last element above the line (else its first). Header, footer and page-number elements
 * stand for no block.
 */
export function blockAtTop(pane: HTMLElement): string | null {
  const line = pane.getBoundingClientRect().top + FOLLOW_LINE;
  const slots = [...pane.querySelectorAll<HTMLElement>('.doc-page-slot')];
  let current: HTMLElement | null = null;
  for (const slot of slots) if (slot.getBoundingClientRect().top < line) current = slot;
  if (!current) return null;
  const elements = [...current.querySelectorAll<HTMLElement>('[data-block-id]')].filter((e) => own(e.dataset.blockId));
  if (elements.length === 0) return null;
  let chosen: HTMLElement | null = null;
  for (const e of elements) if (e.getBoundingClientRect().top < line) chosen = e;
  return (chosen ?? elements[0]).dataset.blockId ?? null;
}

/** The 0-based index of the first page holding an item of the block, or -1. */
export const firstPageOfBlock = (layout: DocLayout, blockId: string): number =>
  layout.pages.findIndex((p) => p.items.some((i) => i.blockId === blockId));

/** The page that shows a shot in a block, or -1. */
export const pageOfFigure = (layout: DocLayout, blockId: string, shotId: number): number =>
  layout.pages.findIndex((p) =>
    p.items.some((i) => i.blockId === blockId && (i.kind === 'image' || i.kind === 'pending') && i.shotId === shotId),
  );

/** The first page of a laid-out section, or -1. */
export function firstPageOfSection(layout: DocLayout, sectionId: string): number {
  const s = layout.sections.find((x) => x.id === sectionId);
  return s ? s.firstPage - 1 : -1;
}

/** Scrolls the pane so that the page slot stands at its top (smoothly, again after 120 ms). */
export function scrollToPage(pane: HTMLElement | null, index: number): void {
  if (!pane || index < 0) return;
  const go = () => {
    const slot = pane.querySelector<HTMLElement>(`.doc-page-slot[data-page-index="${index}"]`);
    if (!slot) return;
    const top = slot.getBoundingClientRect().top - pane.getBoundingClientRect().top + pane.scrollTop - 8;
    pane.scrollTo({ top, behavior: 'smooth' });
  };
  go();
  setTimeout(go, 120);
}
