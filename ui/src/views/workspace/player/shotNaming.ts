// Names and sizes of captured shots: "{stem}@{seconds}.png" with the seconds to two decimals (the
// core's reconcile reads the time back from this form), and the 480-pixel-wide thumbnail.

export const THUMB_WIDTH = 480;

export function fileStem(path: string): string {
  const name = path.replace(/\\/g, '/').split('/').pop() ?? '';
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

export function shotFileName(filePath: string, timeSecs: number): string {
  return `${fileStem(filePath)}@${timeSecs.toFixed(2)}.png`;
}

export function thumbSize(width: number, height: number): { width: number; height: number } {
  return { width: THUMB_WIDTH, height: Math.max(1, Math.round((THUMB_WIDTH * height) / Math.max(1, width))) };
}
