// The timing of a capture for the diagnostics log: a clock that marks labels in milliseconds since
// its start, the reports, and the capture tags applied without being awaited, with how long they
// took and the largest gap of a 50 ms ticker meanwhile.
import { errorMessage } from '../../../api/appError';
import { reportDiagnostic } from '../../../api/diagnostics';
import { applyTags } from '../../../stores/tagStore';

type Marks = Record<string, number>;

export function timer(): { marks: Marks; mark: (label: string) => void; since: () => number } {
  const t0 = performance.now();
  const marks: Marks = {};
  return {
    marks,
    mark: (label) => (marks[label] = Math.round(performance.now() - t0)),
    since: () => performance.now() - t0,
  };
}

export const report = (code: string, value: unknown) => void reportDiagnostic(code, JSON.stringify(value));

/** Tags the new shot; `out` receives the duration, the largest gap and the failure text, then "SHOT_TAGS" is reported. */
export function applyCaptureTags(
  shotId: number,
  tagIds: number[],
  out: { ms: number; gap: number; err: string },
): void {
  const started = performance.now();
  let last = started;
  const ticker = setInterval(() => {
    const now = performance.now();
    out.gap = Math.max(out.gap, Math.round(now - last));
    last = now;
  }, 50);
  void applyTags([shotId], tagIds, [])
    .catch((e: unknown) => {
      out.err = errorMessage(e);
    })
    .finally(() => {
      clearInterval(ticker);
      out.ms = Math.round(performance.now() - started);
      report('SHOT_TAGS', { ms: out.ms, gap: out.gap, err: out.err });
    });
}
