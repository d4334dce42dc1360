// React access to a strip store's snapshot, and the size of an element as state.
import { useEffect, useState, useSyncExternalStore, type RefObject } from 'react';
import type { StripSnapshot, StripStore } from './stripStore';

export function useStrip(store: StripStore): StripSnapshot {
  return useSyncExternalStore(store.subscribe, store.getSnapshot);
}

export function useSize(ref: RefObject<HTMLElement | null>): { width: number; height: number } {
  const [size, setSize] = useState({ width: 0, height: 0 });
  useEffect(() => {
    const el = ref.current;
    if (!el) return;
    const measure = () => setSize({ width: el.clientWidth, height: el.clientHeight });
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(el);
    return () => observer.disconnect();
  }, [ref]);
  return size;
}
