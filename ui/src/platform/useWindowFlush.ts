// The hook form of `onWindowFlush`: while the component is mounted, closing the window runs the
// latest `flush` it was given.
import { useEffect, useRef } from 'react';
import { onWindowFlush } from './windowClosing';

export function useWindowFlush(flush: () => unknown): void {
  const latest = useRef(flush);
  latest.current = flush;
  useEffect(() => onWindowFlush(() => latest.current()), []);
}
