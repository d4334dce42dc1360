// React access to a strip store's snapshot.
import { useSyncExternalStore } from 'react';
import type { StripSnapshot, StripStore } from './stripStore';

export function useStrip(store: StripStore): StripSnapshot {
  return useSyncExternalStore(store.subscribe, store.getSnapshot);
}
