// The tag store as React state: the case's tags, re-read whenever the store announces a change of
// tags or links (the version tells components that read links when to look again).
import { useEffect, useState } from 'react';
import type { Tag } from '../../api/records';
import { onPageEvent, PAGE_EVENTS } from '../../events/pageEvents';
import { cachedTags } from '../../stores/tagStore';

export function useTagState(): { tags: Tag[]; version: number } {
  const [state, setState] = useState(() => ({ tags: cachedTags(), version: 0 }));
  useEffect(
    () => onPageEvent(PAGE_EVENTS.tags, () => setState((s) => ({ tags: cachedTags(), version: s.version + 1 }))),
    [],
  );
  return state;
}
