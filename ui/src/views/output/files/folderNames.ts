// Names shared by the document exports: the output folder without trailing separators, and a
// name with the characters that no file name may hold replaced by "_".

/** The folder without trailing separators. */
export const trimDir = (dir: string): string => dir.replace(/[\\/]+$/, '');

/** The text with each of \ / : * ? " < > | replaced by "_". */
export const safeFileName = (name: string): string => name.replace(/[\\/:*?"<>|]/g, '_');
