// What the block inspector reads around a block: where it sits in the book, the page style in
// force at it, the picture sizes the last layout used, the pages it occupies and the effective
// grid and fill of a grid block.
import { effectiveGrid } from '../../../book';
import { overlayPageStyle, sectionPageStyle } from '../../../book';
import type { GridSize, ImageSize } from '../../../book';
import type { DocBlock, DocLayout, DocModel, DocSection, GridBlock, PageStyle } from '../../../book';

export interface BlockPlace {
  section: DocSection;
  block: DocBlock;
}

export function findBlock(book: DocModel, blockId: string | null): BlockPlace | null {
  if (!blockId) return null;
  for (const section of book.sections) {
    const block = section.blocks.find((b) => b.id === blockId);
    if (block) return { section, block };
  }
  return null;
}

/** The style at a block: its section's, changed by the page setups before it in the section. */
export function styleAtBlock(book: DocModel, { section, block }: BlockPlace): PageStyle {
  let style = sectionPageStyle(book, section);
  for (const b of section.blocks) {
    if (b.id === block.id) break;
    if (b.kind === 'pageSetup') style = overlayPageStyle(style, { ...b.setup });
  }
  return style;
}

/**
 * The picture sizes by shot as the layout drew them: a drawn picture keeps its proportions, so
 * its box tells whether it is wide or tall. Shots not drawn (yet) are unknown.
 */
export function drawnSizes(layout: DocLayout | null): Map<number, ImageSize> {
  const sizes = new Map<number, ImageSize>();
  for (const page of layout?.pages ?? []) {
    for (const item of page.items) {
      if (item.kind === 'image' && !sizes.has(item.shotId)) sizes.set(item.shotId, { w: item.w, h: item.h });
    }
  }
  return sizes;
}

/** How many pages hold something the block drew. */
export function pagesOfBlock(layout: DocLayout | null, blockId: string): number {
  return (layout?.pages ?? []).filter((p) => p.items.some((i) => i.blockId === blockId)).length;
}

export function gridOf(book: DocModel, place: BlockPlace & { block: GridBlock }, layout: DocLayout | null): GridSize {
  const sizes = drawnSizes(layout);
  return effectiveGrid(place.block, styleAtBlock(book, place), book.options.orientationLayout, (id) => sizes.get(id));
}

export const fillOf = (book: DocModel, block: GridBlock): number =>
  block.manualFill ? block.fillPct : book.options.gridFillPct;
