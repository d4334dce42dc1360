// Grid sizes: the automatic rows and columns for a page and an image orientation, the book's
// orientation overrides, and the grid a block uses for the images it holds.
import { paperPoints } from './pageStyle';
import type { GridBlock, OrientationLayout, PageStyle } from './types';

export interface GridSize {
  rows: number;
  cols: number;
}

/** The pixel size of a shot's picture, as far as it is known. */
export interface ImageSize {
  w: number;
  h: number;
}

const MM_PER_POINT = 25.4 / 72;

/** The automatic grid of a page for portrait or for landscape images. */
export function autoGridSize(page: PageStyle, portraitImages: boolean): GridSize {
  if (page.size === 'Legal') {
    if (page.landscape) return portraitImages ? { rows: 2, cols: 6 } : { rows: 3, cols: 4 };
    if (!portraitImages) return { rows: 4, cols: 2 };
  }
  if (page.size === 'A3') {
    if (page.landscape) return portraitImages ? { rows: 3, cols: 6 } : { rows: 4, cols: 5 };
    return portraitImages ? { rows: 4, cols: 5 } : { rows: 5, cols: 3 };
  }
  const paper = paperPoints(page.size, page.landscape);
  const usableW = (paper.w - page.margin.left - page.margin.right) * MM_PER_POINT;
  const usableH = (paper.h - page.margin.top - page.margin.bottom) * MM_PER_POINT;
  const w = portraitImages ? 53 : 79;
  const h = portraitImages ? (w * 16) / 9 : (w * 9) / 16;
  const cols = Math.min(6, Math.max(1, Math.round(usableW / (w + 4))));
  const rows = Math.max(1, Math.min(3, Math.max(1, Math.floor(usableH / (h + 7))), Math.max(1, Math.ceil(6 / cols))));
  return { rows, cols };
}

/** The automatic grid with the book's own rows and columns for that orientation where set. */
export function gridSizeFor(page: PageStyle, layout: OrientationLayout | undefined, portraitImages: boolean): GridSize {
  const auto = autoGridSize(page, portraitImages);
  const rows = portraitImages ? layout?.portraitRows : layout?.landscapeRows;
  const cols = portraitImages ? layout?.portraitCols : layout?.landscapeCols;
  return { rows: rows ?? auto.rows, cols: cols ?? auto.cols };
}

const capacity = (g: GridSize) => g.rows * g.cols;

/** Of the two sizes for landscape and portrait images, the one that holds fewer (landscape on a tie). */
export function smallerGrid(page: PageStyle, layout: OrientationLayout | undefined): GridSize {
  const landscape = gridSizeFor(page, layout, false);
  const portrait = gridSizeFor(page, layout, true);
  return capacity(portrait) < capacity(landscape) ? portrait : landscape;
}

/**
 * The grid a block uses: its own size when set by hand or when the book does not follow the
 * images; otherwise the size for the orientations of its images (an image of unknown size counts
 * as portrait), the smaller of the two when both occur.
 */
export function effectiveGrid(
  block: GridBlock,
  page: PageStyle,
  layout: OrientationLayout | undefined,
  sizeOf: (shotId: number) => ImageSize | undefined,
): GridSize {
  if (block.manualLayout || layout?.autoFollow === false) return { rows: block.rows, cols: block.cols };
  let landscape = false;
  let portrait = false;
  for (const ref of block.shotRefs) {
    const size = sizeOf(ref.shotId);
    if (size && size.w > size.h) landscape = true;
    else portrait = true;
  }
  if (landscape && portrait) return smallerGrid(page, layout);
  return gridSizeFor(page, layout, portrait);
}
