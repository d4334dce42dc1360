// The one notice host of the page (bottom right), and the hook a view posts its notices with: the
// notices a view posted leave when the view does.
import { X } from 'lucide-react';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { useStore } from '../../stores/createStore';
import {
  dismissNotice,
  dismissOwnedBy,
  newNoticeOwner,
  noticeStore,
  notify,
  type NoticeKind,
  type NoticeOptions,
} from './notices';
import css from './notices.module.css';

export type { NoticeKind } from './notices';

/** Posts a notice: its time in ms, or its options. */
export type Notify = (kind: NoticeKind, text: string, shown?: number | Omit<NoticeOptions, 'owner'>) => void;

export function useNotices(): { notify: Notify; dismiss: (id: number) => void } {
  const [owner] = useState(newNoticeOwner);
  useEffect(() => () => dismissOwnedBy(owner), [owner]);
  const post = useCallback<Notify>(
    (kind, text, shown) =>
      void notify(kind, text, { ...(typeof shown === 'number' ? { shownMs: shown } : shown), owner }),
    [owner],
  );
  return useMemo(() => ({ notify: post, dismiss: dismissNotice }), [post]);
}

export function NoticeHost() {
  const { t } = useI18n();
  const notices = useStore(noticeStore);
  if (notices.length === 0) return null;
  return (
    <div className={css.stack} role="status" aria-live="polite">
      {notices.map((n) => (
        <div
          key={n.id}
          className={`${css.item} ${n.kind === 'ok' ? css.ok : n.kind === 'err' ? css.err : ''}`}
          data-testid={n.testId ?? 'notice'}
          data-kind={n.kind}
        >
          <span className={css.text}>{n.text}</span>
          <button type="button" className={css.dismiss} aria-label={t('app.close')} onClick={() => dismissNotice(n.id)}>
            <X size={14} />
          </button>
        </div>
      ))}
    </div>
  );
}
