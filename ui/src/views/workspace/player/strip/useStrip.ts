// React access to what a strip store shows.
import { shallowEqual, useStore } from '../../../../stores/createStore';
import { stripSnapshot, type StripSnapshot } from './stripModel';
import type { StripStore } from './stripStore';

/** The strip's snapshot; re-renders only when a part of it changed (not on every playback tick). */
export function useStrip(store: StripStore): StripSnapshot {
  return useStore(store, stripSnapshot, shallowEqual);
}
