// Capture times of source files and the gaps and overlaps of a sequence: a file starts at its
// recorded creation time (exact) or at its modification time less its duration (estimated), and
// ends its duration later. Consecutive files more than 3 s apart show a gap line, files that
// overlap by more than 3 s an overlap line.
import type { FileMeta } from '../../../stores/caseStore';

export const GAP_TOLERANCE_MS = 3000;

export interface FileStart {
  ms: number;
  exact: boolean;
}

export function startOf(meta: FileMeta | undefined): FileStart | null {
  if (!meta) return null;
  const parsed = meta.creationTime ? Date.parse(meta.creationTime) : NaN;
  if (Number.isFinite(parsed)) return { ms: parsed, exact: true };
  if (typeof meta.modifiedMs === 'number' && typeof meta.duration === 'number' && meta.modifiedMs > 0) {
    return { ms: meta.modifiedMs - meta.duration * 1000, exact: false };
  }
  return null;
}

export type SequenceLine =
  { kind: 'file'; path: string } | { kind: 'gap' | 'overlap'; ms: number; start: number; end: number };

export interface SequenceLayout {
  lines: SequenceLine[];
  gapMs: number;
  overlapMs: number;
}

/**
 * The lines of one group: files with a start and a duration by start time with gap and overlap
 * lines between them, then the files without times in the order given.
 */
export function sequenceLines(files: Array<{ path: string; meta?: FileMeta }>): SequenceLayout {
  const timed: Array<{ path: string; start: number; end: number }> = [];
  const untimed: string[] = [];
  for (const f of files) {
    const start = startOf(f.meta);
    const duration = f.meta?.duration;
    if (start && typeof duration === 'number' && Number.isFinite(duration))
      timed.push({ path: f.path, start: start.ms, end: start.ms + duration * 1000 });
    else untimed.push(f.path);
  }
  timed.sort((a, b) => a.start - b.start);
  const lines: SequenceLine[] = [];
  let gapMs = 0;
  let overlapMs = 0;
  timed.forEach((f, i) => {
    const prev = timed[i - 1];
    if (prev) {
      const space = f.start - prev.end;
      if (space > GAP_TOLERANCE_MS) {
        lines.push({ kind: 'gap', ms: space, start: prev.end, end: f.start });
        gapMs += space;
      } else if (-space > GAP_TOLERANCE_MS) {
        lines.push({ kind: 'overlap', ms: -space, start: f.start, end: prev.end });
        overlapMs += -space;
      }
    }
    lines.push({ kind: 'file', path: f.path });
  });
  for (const path of untimed) lines.push({ kind: 'file', path });
  return { lines, gapMs, overlapMs };
}

function gcd(a: number, b: number): number {
  return b === 0 ? a : gcd(b, a % b);
}

/** The reduced aspect ratio "w:h" of a size ("" without one). */
export function aspectRatio(width: number | null | undefined, height: number | null | undefined): string {
  if (!width || !height || width <= 0 || height <= 0) return '';
  const g = gcd(Math.round(width), Math.round(height));
  return `${Math.round(width) / g}:${Math.round(height) / g}`;
}
