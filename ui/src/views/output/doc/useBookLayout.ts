// The layout of the book, computed off the input path: a change schedules one layout in a task of
// its own (changes arriving meanwhile are folded into it), so that typing and clicking never wait
// for the paginator. The last layout stays shown until the next one is ready.
import { useEffect, useRef, useState } from 'react';
import { paginate, setDocumentLanguage, type DocLayout, type DocModel, type LayoutContext } from '../../../book';

export interface TimedLayout {
  layout: DocLayout;
  /** performance.now() when the layout was ready. */
  at: number;
  /** Milliseconds the paginator took. */
  ms: number;
  /** Counts the layouts of this editor (1 for the first). */
  seq: number;
}

export function useBookLayout(book: DocModel | null, context: LayoutContext): TimedLayout | null {
  const [result, setResult] = useState<TimedLayout | null>(null);
  const wanted = useRef({ book, context });
  wanted.current = { book, context };
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(() => {
    if (!book) {
      setResult(null);
      return;
    }
    if (timer.current !== null) return;
    timer.current = setTimeout(() => {
      timer.current = null;
      const { book: b, context: c } = wanted.current;
      if (!b) return;
      const started = performance.now();
      setDocumentLanguage(c.language);
      const layout = paginate(b, c);
      const at = performance.now();
      setResult((prev) => ({ layout, at, ms: at - started, seq: (prev?.seq ?? 0) + 1 }));
    }, 0);
  }, [book, context]);

  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
      timer.current = null;
    },
    [],
  );
  return result;
}
