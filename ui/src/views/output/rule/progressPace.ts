// The progress of a generation passed on at a bounded pace: a report that only counts further
// within the same phase waits until `intervalMs` after the last one passed on (only the latest of
// those waiting is passed), so that a long run of quick pictures does not redraw the panel for each
// of them while the page's thread is needed to keep the core busy. A new phase, and the last step of
// one, are passed at once.

export interface PacedProgress {
  phase: string;
  done: number;
  total: number;
}

export function pacedProgress<P extends PacedProgress>(
  show: (p: P) => void,
  intervalMs = 100,
  now: () => number = () => performance.now(),
): { report: (p: P) => void; stop: () => void } {
  let shownAt = -Infinity;
  let shownPhase: string | null = null;
  let waiting: P | null = null;
  let timer: ReturnType<typeof setTimeout> | null = null;
  const pass = (p: P) => {
    waiting = null;
    shownAt = now();
    shownPhase = p.phase;
    show(p);
  };
  const stop = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    waiting = null;
  };
  const report = (p: P) => {
    const due = shownAt + intervalMs - now();
    if (p.phase !== shownPhase || (p.total > 0 && p.done >= p.total) || due <= 0) {
      stop();
      pass(p);
      return;
    }
    waiting = p;
    timer ??= setTimeout(() => {
      timer = null;
      if (waiting) pass(waiting);
    }, due);
  };
  return { report, stop };
}
