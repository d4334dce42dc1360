// Short notices of a view (the outcome of an action), shown at the bottom right for a few seconds
// (6 s unless the caller names another time);
// failures stay until dismissed so that their text can be read in full.
import { X } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { useI18n } from '../../i18n/useI18n';
import css from './notices.module.css';

export type NoticeKind = 'ok' | 'info' | 'err';
export interface Notice {
  id: number;
  kind: NoticeKind;
  text: string;
}

const SHOWN_MS = 6000;

export function useNotices(): { notices: Notice[]; notify: (kind: NoticeKind, text: string, shownMs?: number) => void; dismiss: (id: number) => void } {
  const [notices, setNotices] = useState<Notice[]>([]);
  const next = useRef(1);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());
  const dismiss = useCallback((id: number) => setNotices((list) => list.filter((n) => n.id !== id)), []);
  const notify = useCallback(
    (kind: NoticeKind, text: string, shownMs = SHOWN_MS) => {
      const id = next.current++;
      setNotices((list) => [...list.slice(-3), { id, kind, text }]);
      if (kind === 'err') return;
      const timer = setTimeout(() => {
        timers.current.delete(timer);
        dismiss(id);
      }, shownMs);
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

export function NoticeStack({ notices, onDismiss }: { notices: Notice[]; onDismiss: (id: number) => void }) {
  const { t } = useI18n();
  if (notices.length === 0) return null;
  return (
    <div className={css.stack} role="status" aria-live="polite">
      {notices.map((n) => (
        <div key={n.id} className={`${css.item} ${n.kind === 'ok' ? css.ok : n.kind === 'err' ? css.err : ''}`} data-testid="notice" data-kind={n.kind}>
          <span className={css.text}>{n.text}</span>
          <button type="button" className={css.dismiss} aria-label={t('app.close')} onClick={() => onDismiss(n.id)}>
            <X size={14} />
          </button>
        </div>
      ))}
    </div>
  );
}
