// The tag store as React state: the case's tags and the store's version, which moves with every
// change of tags, links or sticky tags (components that read links look again when it moves).
import type { Tag } from '../../api/records';
import { shallowEqual, useStore } from '../../stores/createStore';
import { tagStore } from '../../stores/tagStore';

export function useTagState(): { tags: Tag[]; version: number } {
  return useStore(tagStore, (s) => ({ tags: s.tags, version: s.version }), shallowEqual);
}
