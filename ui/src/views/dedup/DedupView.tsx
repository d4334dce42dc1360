// The duplicates tab: analyses the project's shot folder, shows groups of near-duplicate pictures
// as rows of cards, and deletes marked or unmarked pictures with their shot records after asking.
import { Search, Square } from 'lucide-react';
import { useState } from 'react';
import type { ImageSignature } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import { editGuard, presentationStore } from '../../shell/presentation';
import { useStore } from '../../stores/createStore';
import { currentProject, rawDir } from '../../stores/caseStore';
import { ConfirmDialog } from '../common/ConfirmDialog';
import { ProgressBar } from '../common/ProgressBar';
import { DedupGroupRow } from './DedupGroupRow';
import { DedupSliders } from './DedupSliders';
import { summarize } from './grouping';
import { useDedupAnalysis } from './useDedupAnalysis';
import styles from './dedup.module.css';

const SHOWN_NAMES = 6;

export default function DedupView() {
  const { t } = useI18n();
  // The view is mounted afresh for every project.
  const [project] = useState(currentProject);
  const presenting = useStore(presentationStore);
  const folder = project.screenshotDir ? rawDir(project) : '';
  const precision = Number(project.dedup.precision);
  const {
    state: s,
    start,
    stop,
    setThreshold,
    mark,
    remove,
  } = useDedupAnalysis(folder, Number.isFinite(precision) ? precision : 92);
  const [cardSize, setCardSize] = useState(252);
  const [asking, setAsking] = useState<ImageSignature[] | null>(null);
  const sum = s.result ? summarize(s.result, s.groups) : null;

  const askDelete = (images: ImageSignature[]) => {
    if (editGuard() === 'blocked' || images.length === 0) return;
    setAsking(images);
  };

  return (
    <div className={`view ${presenting ? 'demo-readonly' : ''} ${styles.root}`} data-testid="dedup-view">
      <header className={styles.head}>
        <h2 className={styles.title}>{t('dedup.title', { name: project.name })}</h2>
        <button
          type="button"
          className={styles.primary}
          disabled={!folder || s.analysing || presenting}
          onClick={() => void start()}
          data-action="analyze"
        >
          <Search size={15} />
          {t(s.analysing ? 'dedup.analyze.running' : 'dedup.analyze.start')}
        </button>
        {sum && <span className={styles.badge}>{t('dedup.analyzed', { count: sum.total })}</span>}
      </header>
      {!folder && <p className={styles.notice}>{t('dedup.no.dir.hint')}</p>}
      {s.notice && (
        <p className={styles.notice} data-testid="dedup-notice">
          {s.notice}
        </p>
      )}
      {s.progress && (
        <div className={styles.progress} data-testid="dedup-progress">
          <ProgressBar percent={s.progress.total ? Math.round((s.progress.done / s.progress.total) * 100) : 0} />
          <span className={styles.progressText}>
            {s.stopping
              ? t('dedup.aborting')
              : s.progress.total > 0
                ? t('dedup.analyze.progress', { done: s.progress.done, total: s.progress.total })
                : t('dedup.analyze.running')}
          </span>
          <button
            type="button"
            className={styles.stop}
            title={t('dedup.analyze.cancel')}
            aria-label={t('dedup.analyze.cancel')}
            disabled={s.stopping}
            onClick={stop}
            data-action="stop"
          >
            <Square size={12} fill="currentColor" />
          </button>
        </div>
      )}
      {sum && (
        <>
          <DedupSliders
            threshold={s.threshold}
            cardSize={cardSize}
            onThreshold={setThreshold}
            onCardSize={setCardSize}
          />
          <div className={styles.summary}>
            <span className={styles.badge}>{t('dedup.total', { count: sum.total })}</span>
            <span className={styles.badge}>{t('dedup.groups.suspect', { count: sum.groups })}</span>
            <span className={styles.badge}>{t('dedup.involved', { count: sum.involved })}</span>
            <span className={styles.badge}>{t('dedup.exact', { count: sum.exact })}</span>
            <span className={styles.hint}>{t('dedup.mark.hint')}</span>
          </div>
        </>
      )}
      <div className={styles.groups} data-testid="dedup-groups">
        {sum && s.groups.length === 0 && <p className={styles.empty}>{t('dedup.empty', { threshold: s.threshold })}</p>}
        {s.groups.map((g, i) =>
          g.members.length ? (
            <DedupGroupRow
              key={g.members[0].sig.path}
              index={i}
              group={g}
              marks={s.marks}
              cardSize={cardSize}
              deleting={s.deleting}
              onMark={mark}
              onDelete={askDelete}
            />
          ) : null,
        )}
      </div>
      {asking && (
        <ConfirmDialog
          title={t('dedup.delete.confirm.title')}
          message={
            <>
              <p>{t('dedup.delete.confirm.message', { count: asking.length })}</p>
              <ul className={styles.names}>
                {asking.slice(0, SHOWN_NAMES).map((img) => (
                  <li key={img.path}>{img.name}</li>
                ))}
                {asking.length > SHOWN_NAMES && (
                  <li>{t('dedup.delete.confirm.more', { count: asking.length - SHOWN_NAMES })}</li>
                )}
              </ul>
            </>
          }
          confirmText={t('dedup.delete.confirm.ok')}
          onCancel={() => setAsking(null)}
          onConfirm={() => {
            const images = asking;
            setAsking(null);
            void remove(images);
          }}
        />
      )}
    </div>
  );
}
