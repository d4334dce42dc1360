// The overview of the shots' images: counts and sizes, the most frequent resolutions and ratios,
// the cell at 300 dpi and the longest edge suggested for it.
import { CASE_SIZE, formatBytes } from '../../../format/bytes';
import { useI18n } from '../../../i18n/useI18n';
import { ProgressBar } from '../../common/ProgressBar';
import ui from '../../common/ui.module.css';
import css from './rule.module.css';
import type { Frequent, ShotStatistics } from './shotStats';

function FrequentList({ items }: { items: Frequent[] }) {
  const { t } = useI18n();
  if (items.length === 0) return <span className={css.statValue}>—</span>;
  return (
    <ul className={css.statList}>
      {items.map((f) => (
        <li key={f.label}>
          {f.label}
          {items.length > 1 && <span className={ui.muted}> · {t('projects.shots.count', { count: f.count })}</span>}
        </li>
      ))}
    </ul>
  );
}

export function StatsCard(props: { stats: ShotStatistics; loading: boolean; loaded: number; handAdded: number }) {
  const { t } = useI18n();
  const { stats } = props;
  const size = (n: number) => formatBytes(n, CASE_SIZE);
  return (
    <section className={css.section} data-testid="rule-stats" data-count={stats.count}>
      <div className={css.sectionHead}>
        <h3 className={`${css.sectionTitle} ${css.plainTitle}`}>{t('assemble.stats.title')}</h3>
      </div>
      {props.loading && (
        <>
          <div className={ui.hint}>{t('assemble.loading.done', { count: props.loaded })}</div>
          <ProgressBar percent={30} label={t('assemble.stats.title')} />
        </>
      )}
      {!props.loading && stats.count === 0 ? (
        <div className={ui.hint}>{t('assemble.stats.none')}</div>
      ) : (
        <div className={css.statGrid}>
          <div className={css.stat}>
            <span className={css.statLabel}>{t('assemble.stats.count')}</span>
            <span className={css.statValue} data-testid="rule-stats-count">
              {stats.count}
            </span>
            {props.handAdded > 0 && (
              <span className={ui.hint}>{t('assemble.stats.handAdded', { count: props.handAdded })}</span>
            )}
          </div>
          <div className={css.stat}>
            <span className={css.statLabel}>{t('assemble.stats.total')}</span>
            <span className={css.statValue}>{size(stats.totalBytes)}</span>
          </div>
          <div className={css.stat}>
            <span className={css.statLabel}>{t('assemble.stats.average')}</span>
            <span className={css.statValue}>{size(stats.averageBytes)}</span>
          </div>
          <div className={css.stat}>
            <span className={css.statLabel}>{t('assemble.stats.resolutions')}</span>
            <FrequentList items={stats.resolutions} />
          </div>
          <div className={css.stat}>
            <span className={css.statLabel}>{t('assemble.stats.ratios')}</span>
            <FrequentList items={stats.ratios} />
          </div>
          <div className={css.stat}>
            <span className={css.statLabel}>{t('assemble.stats.cell')}</span>
            <span className={css.statValue}>
              {stats.cell.width}×{stats.cell.height}
            </span>
          </div>
          <div className={`${css.stat} ${css.wide}`}>
            <span className={css.statLabel}>{t('assemble.stats.suggest')}</span>
            <span className={css.suggest} data-testid="rule-suggested" data-edge={stats.suggestedEdge}>
              {t('assemble.stats.suggest.value', {
                edge: stats.suggestedEdge,
                w: stats.suggested.width,
                h: stats.suggested.height,
                pct: stats.expectedPct,
              })}
              {stats.oversize > 0 && ` · ${t('assemble.stats.oversize', { count: stats.oversize })}`}
            </span>
          </div>
        </div>
      )}
    </section>
  );
}
