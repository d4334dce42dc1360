// One case of the library: the open case as the large card with "continue", any other case as a
// grid card with "open". Both offer archive and delete.
import { Archive, ArrowRight, CalendarDays, FolderOpen, Trash2 } from 'lucide-react';
import { useI18n } from '../../i18n/useI18n';
import ui from '../common/ui.module.css';
import { CaseStatsLine } from './CaseStatsLine';
import css from './library.module.css';
import { formatStamp } from '../../format/time';
import { lastComponent, type CaseEntry } from './naming';
import type { CaseStats } from './scan';

export interface CaseCardProps {
  entry: CaseEntry;
  stats?: CaseStats;
  current: boolean;
  busy: boolean;
  presenting: boolean;
  onOpen: () => void;
  onArchive: () => void;
  onDelete: () => void;
}

export function CaseCard(p: CaseCardProps) {
  const { t } = useI18n();
  const name = p.entry.name || lastComponent(p.entry.dir);
  const created = t('cases.card.created', { date: formatStamp(p.entry.createdAtMs, undefined, 'date') });
  const secondary = (
    <>
      <button
        type="button"
        className={`${ui.btn} ${ui.ghost} ${ui.small}`}
        disabled={p.busy || p.presenting}
        onClick={p.onArchive}
        data-action="archive"
      >
        <Archive size={14} />
        {t('cases.card.export')}
      </button>
      <button
        type="button"
        className={`${ui.btn} ${ui.ghost} ${ui.small}`}
        disabled={p.presenting}
        onClick={p.onDelete}
        data-action="delete"
      >
        <Trash2 size={14} />
        {t('cases.card.delete')}
      </button>
    </>
  );

  if (p.current) {
    return (
      <section className={`${ui.card} ${css.current}`} data-testid="current-case" data-dir={p.entry.dir}>
        <div className={css.eyebrow}>{t('cases.card.current')}</div>
        <h2 className={`${css.currentName} ${ui.ellipsis}`} title={p.entry.dir}>
          {name}
        </h2>
        <div className={`${css.folder} ${ui.mono} ${ui.ellipsis}`} title={p.entry.dir}>
          {p.entry.dir}
        </div>
        <CaseStatsLine stats={p.stats} />
        <div className={css.cardFoot}>
          <button
            type="button"
            className={`${ui.btn} ${ui.primary}`}
            disabled={p.busy}
            onClick={p.onOpen}
            data-action="resume"
          >
            {t('cases.card.resume')}
            <ArrowRight size={15} />
          </button>
          <span className={css.caseMeta}>
            <CalendarDays size={13} />
            {created}
          </span>
          <span className={ui.spacer} />
          {secondary}
        </div>
      </section>
    );
  }

  return (
    <article className={`${ui.card} ${css.caseCard}`} data-testid="case-card" data-dir={p.entry.dir}>
      <div className={`${css.caseName} ${ui.ellipsis}`} title={p.entry.dir}>
        {name}
      </div>
      <div className={`${css.folder} ${ui.mono} ${ui.ellipsis}`} title={p.entry.dir}>
        {lastComponent(p.entry.dir)}
      </div>
      <div className={css.caseMeta}>
        <CalendarDays size={13} />
        {created}
      </div>
      <CaseStatsLine stats={p.stats} />
      <div className={css.cardFoot}>
        <button
          type="button"
          className={`${ui.btn} ${ui.small}`}
          disabled={p.busy}
          onClick={p.onOpen}
          data-action="open"
        >
          <FolderOpen size={14} />
          {t('cases.card.enter')}
        </button>
        <span className={ui.spacer} />
        {secondary}
      </div>
    </article>
  );
}
