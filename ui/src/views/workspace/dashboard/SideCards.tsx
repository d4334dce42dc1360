// The dashboard's side column: what is still to do, and the latest notes.
import { CircleCheck, CircleAlert } from 'lucide-react';
import type { CaseNote } from '../../../api/records';
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import type { CaseStats } from '../../library/scan';
import { pendingItems, type ProfileForm } from './dashboard';
import css from './dashboard.module.css';

export function PendingCard({ form, stats }: { form: ProfileForm; stats: CaseStats | null }) {
  const { t } = useI18n();
  const items = pendingItems(form, stats);
  return (
    <section className={`${ui.card} ${ui.cardPad}`} data-testid="pending">
      <div className={css.cardHead}>
        <h3>{t('case_settings.pending.title')}</h3>
        {items.length > 0 && <span className={`${ui.chip} ${ui.chipWarning}`}>{items.length}</span>}
      </div>
      {items.length === 0 ? (
        <div className={css.allDone}>
          <CircleCheck size={16} />
          {t('case_settings.pending.none')}
        </div>
      ) : (
        <ul className={css.pending}>
          {items.map((item) => (
            <li key={item.kind} className={css.pendingItem}>
              <CircleAlert size={15} />
              {item.kind === 'missing' ? (
                <span>
                  {t('case_settings.pending.missing', { n: item.fields.length })}
                  <div className={css.pendingSub}>
                    {t('case_settings.pending.missingSub', {
                      list: item.fields.map((f) => t(`case_settings.field.${f}`)).join(t('case_settings.pending.sep')),
                    })}
                  </div>
                </span>
              ) : (
                <span>{t(`case_settings.pending.${item.kind}`)}</span>
              )}
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

export function ActivityCard({ notes }: { notes: CaseNote[] }) {
  const { t } = useI18n();
  const latest = notes.slice(0, 4);
  return (
    <section className={`${ui.card} ${ui.cardPad}`}>
      <div className={css.cardHead}>
        <h3>{t('case_settings.activity.title')}</h3>
      </div>
      {latest.length === 0 ? (
        <div className={ui.hint}>{t('case_settings.activity.empty')}</div>
      ) : (
        <ul className={css.activity}>
          {latest.map((n) => (
            <li key={n.id}>
              <span className={css.activityDate}>{n.noteDate || '—'}</span>
              <span className={css.clamp}>{n.content}</span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
