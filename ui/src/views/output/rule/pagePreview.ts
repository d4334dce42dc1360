// The first-page preview and the page count of a rule export.

/** Pages of a grid: at least one. */
export const pageCount = (count: number, cols: number, rows: number): number =>
  Math.max(1, Math.ceil(count / (cols * rows)));

/** The picture shown in cell k: filled column by column when `verticalFirst`, else row by row. */
export const pictureInCell = (k: number, cols: number, rows: number, verticalFirst: boolean): number =>
  verticalFirst ? (k % cols) * rows + Math.floor(k / cols) : k;

/** The sheet's padding in preview pixels for a margin in points. */
export const previewPadding = (marginPt: number): number => Math.round((marginPt / 595) * 200);
