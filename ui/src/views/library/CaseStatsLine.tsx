// The four figures of a case (videos, screenshots, categories, documents), "—" while unknown.
import { FileText, Film, Image, Tags } from 'lucide-react';
import { useI18n } from '../../i18n/useI18n';
import css from './library.module.css';
import type { CaseStats } from './scan';

const FIGURES = [
  ['videos', 'cases.card.videos', Film],
  ['shots', 'cases.card.shots', Image],
  ['tags', 'cases.card.tags', Tags],
  ['exports', 'cases.card.exports', FileText],
] as const;

export function CaseStatsLine({ stats }: { stats?: CaseStats }) {
  const { t } = useI18n();
  return (
    <div className={css.stats}>
      {FIGURES.map(([field, key, Icon]) => (
        <span key={field} className={css.stat} data-stat={field}>
          <Icon size={14} />
          {t(key, { n: stats ? stats[field] : '—' })}
        </span>
      ))}
    </div>
  );
}
