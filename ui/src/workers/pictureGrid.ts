// Geometry shared by the picture documents: fitting a picture into a box, the caption text of a
// file name and the order in which pictures fill a page's grid.

/**
 * Scales a picture of width x height to fill a box of maxWidth x maxHeight, keeping its ratio:
 * first to the box width, then down to the box height when it is too tall. Small pictures grow.
 */
export function fitImage(width: number, height: number, maxWidth: number, maxHeight: number): { w: number; h: number } {
  const ratio = width / height;
  let w = maxWidth;
  let h = w / ratio;
  if (h > maxHeight) {
    h = maxHeight;
    w = h * ratio;
  }
  return { w, h };
}

/** The name without its last extension: a final dot and the non-dot characters after it. */
export function stripExtension(name: string): string {
  return name.replace(/\.[^.]+$/, '');
}

/** Number of pages for n pictures at `perPage` per page; an empty list still has one page. */
export function pageCount(n: number, perPage: number): number {
  return Math.max(1, Math.ceil(n / perPage));
}

/**
 * Index of the picture in row y, column x of page k: row by row, or column by column when
 * `verticalFirst` is set.
 */
export function pictureIndex(
  k: number,
  y: number,
  x: number,
  cols: number,
  rows: number,
  verticalFirst: boolean,
): number {
  return k * cols * rows + (verticalFirst ? x * rows + y : y * cols + x);
}
