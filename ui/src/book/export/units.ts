// Measures of the DOCX: lengths in twentieths of a point, font sizes in half-points, pictures in
// pixels at 96 per inch.

export const twips = (points: number): number => Math.round(points * 20);
export const halfPoints = (points: number): number => Math.round(points * 2);
/** A picture side in pixels, at least 8. */
export const pictureSide = (points: number): number => Math.max(8, Math.round((points * 4) / 3));
/** A colour as six hexadecimal digits without "#". */
export const hexColor = (css: string): string => css.replace(/^#/, '').toUpperCase();
