// The player's notices: each stays 4 s (or the time given), newest last, at most four at once.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { Notice } from '../../common/Notices';

export const NOTICE_MS = 4000;

export function usePlayerNotices() {
  const [notices, setNotices] = useState<Notice[]>([]);
  const next = useRef(1);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());
  const dismiss = useCallback((id: number) => setNotices((list) => list.filter((n) => n.id !== id)), []);
  const notify = useCallback(
    (text: string, ms = NOTICE_MS) => {
      const id = next.current++;
      setNotices((list) => [...list.slice(-3), { id, kind: 'info', text }]);
      const timer = setTimeout(() => {
        timers.current.delete(timer);
        dismiss(id);
      }, ms);
      timers.current.add(timer);
    },
    [dismiss],
  );
  useEffect(() => {
    const all = timers.current;
    return () => all.forEach(clearTimeout);
  }, []);
  return { notices, notify, dismiss };
}
