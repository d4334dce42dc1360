// The banner of shots whose image file is missing: their count, one button that re-captures them
// all from their source videos, and per shot its name, time and a delete button. Hidden while no
// shot is missing.
import { ImageOff, RotateCcw, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import type { MissingShotsState } from './useMissingShots';
import css from './recovery.module.css';

export function MissingShotsBanner({ state, presenting }: { state: MissingShotsState; presenting: boolean }) {
  const { t } = useI18n();
  const [open, setOpen] = useState(false);
  const { missing, busy, notice } = state;
  if (missing.length === 0 && !notice) return null;
  return (
    <section className={css.banner} data-testid="missing-shots" data-count={missing.length}>
      {missing.length > 0 && (
        <div className={css.head}>
          <ImageOff size={18} className={css.icon} aria-hidden="true" />
          <div className={css.text}>
            <strong data-testid="missing-shots-count">{t('recovery.banner.count', { count: missing.length })}</strong>
            <span className={css.hint}>{t('recovery.banner.hint')}</span>
          </div>
          <button
            type="button"
            className={`${ui.btn} ${ui.small} ${ui.ghost}`}
            onClick={() => setOpen(!open)}
            aria-expanded={open}
          >
            {open ? t('recovery.banner.hide') : t('recovery.banner.show')}
          </button>
          <button
            type="button"
            className={`${ui.btn} ${ui.small} ${ui.primary}`}
            disabled={busy || presenting}
            onClick={() => void state.recover()}
            data-testid="missing-shots-recover"
          >
            <RotateCcw size={14} />
            {busy ? t('recovery.banner.working') : t('recovery.banner.recover')}
          </button>
        </div>
      )}
      {open && missing.length > 0 && (
        <ul className={css.list}>
          {missing.map((s) => (
            <li key={s.id} className={css.item}>
              <span className={`${ui.ellipsis} ${css.name}`} title={s.name}>
                {s.name}
              </span>
              <span className={css.time}>{s.timeSecs === null ? '—' : `${s.timeSecs.toFixed(2)} s`}</span>
              <button
                type="button"
                className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
                disabled={busy || presenting}
                aria-label={t('recovery.banner.delete', { name: s.name })}
                title={t('recovery.banner.delete', { name: s.name })}
                onClick={() => void state.removeMissing(s)}
                data-testid="missing-shot-delete"
              >
                <Trash2 size={14} />
              </button>
            </li>
          ))}
        </ul>
      )}
      {notice && (
        <p className={css.notice} data-testid="missing-shots-notice">
          {notice}
        </p>
      )}
    </section>
  );
}
