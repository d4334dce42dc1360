// The case's key figures and the four steps from material to export.
import { Check } from 'lucide-react';
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import type { CaseStats } from '../../library/scan';
import { flowSteps } from './dashboard';
import css from './dashboard.module.css';

const FIGURES = ['videos', 'shots', 'tags', 'exports'] as const;

export function Progress({ stats }: { stats: CaseStats | null }) {
  const { t } = useI18n();
  return (
    <section className={`${ui.card} ${ui.cardPad}`}>
      <div className={css.cardHead}>
        <h3>{t('case_dashboard.figures')}</h3>
      </div>
      <div className={css.figures}>
        {FIGURES.map((f) => (
          <div key={f} className={css.figure} data-figure={f}>
            <div className={css.figureValue}>{stats ? stats[f] : '—'}</div>
            <div className={`${css.figureLabel} ${ui.ellipsis}`}>{t(`case_settings.stat.${f}`)}</div>
          </div>
        ))}
      </div>
      <ol className={css.flow} aria-label={t('case_dashboard.flow')}>
        {flowSteps(stats).map((s, i) => (
          <li key={s.step} className={`${css.step} ${s.done ? css.done : ''} ${s.current ? css.current : ''}`}>
            <span className={css.dot}>{s.done ? <Check size={15} strokeWidth={3} /> : i + 1}</span>
            <span>{t(`case_settings.flow.${s.step}`)}</span>
          </li>
        ))}
      </ol>
    </section>
  );
}
