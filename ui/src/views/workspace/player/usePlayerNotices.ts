// The player's notices: the page's notices with the player's own time, 4 s unless the caller
// names another; the player's notices are all informative, so every one of them goes by itself.
import { useCallback } from 'react';
import { useNotices } from '../../common/Notices';

export const NOTICE_MS = 4000;

export function usePlayerNotices() {
  const { notify } = useNotices();
  const notifyInfo = useCallback((text: string, ms = NOTICE_MS) => notify('info', text, ms), [notify]);
  return { notify: notifyInfo };
}
