// The progress of the running or last export: title, detail, share with a bar, the note, the
// error, the written file with open and folder, a stop while it runs and the way back once it
// ended.
import { FileDown, FolderOpen } from 'lucide-react';
import { useI18n } from '../../../i18n/useI18n';
import { ProgressBar } from '../../common/ProgressBar';
import ui from '../../common/ui.module.css';
import type { ProgressRecord } from './generateSession';
import css from './generate.module.css';

export interface ProgressPanelProps {
  progress: ProgressRecord;
  busy: boolean;
  stopping: boolean;
  onStop: () => void;
  onClose: () => void;
  onOpen: (path: string) => void;
  onFolder: (path: string) => void;
}

/** The share shown: rounded and kept within 0..100. */
export const shownPercent = (p: number): number => Math.min(100, Math.max(0, Math.round(Number.isFinite(p) ? p : 0)));

export function ProgressPanel(props: ProgressPanelProps) {
  const { t } = useI18n();
  const { progress: p } = props;
  const percent = shownPercent(p.percent);
  // An export that ended without a document (stopped or failed) is titled by how it ended; the
  // detail line would only repeat it, and the note about keeping the app open no longer applies.
  const ended = !p.done && p.ended;
  const title = p.done ? t('export.progress.done') : ended ? t(p.detail.key, p.detail.params) : t('gen.generating');
  return (
    <section className={css.card} data-testid="gen-progress" data-done={p.done} data-ended={p.ended}>
      <div className={css.progressHead}>
        <h3 className={css.cardTitle} data-testid="gen-progress-title">
          {title}
        </h3>
        <span className={css.percent} data-testid="gen-progress-percent">
          {percent}%
        </span>
      </div>
      <ProgressBar percent={percent} label={title} />
      {!ended && (
        <>
          <div className={css.detail} data-testid="gen-progress-detail">
            {t(p.detail.key, p.detail.params)}
          </div>
          <div className={ui.hint}>{p.done ? t('export.progress.note.done') : t('export.progress.note')}</div>
        </>
      )}
      {p.error && (
        <div className={ui.error} role="alert" data-testid="gen-progress-error">
          {p.error}
        </div>
      )}
      {p.files.map((f) => (
        <div key={f.path} className={css.fileRow} data-testid="gen-progress-file">
          <span className={css.badge}>{f.kind.charAt(0).toUpperCase()}</span>
          <span className={`${css.fileName} ${ui.ellipsis}`} title={f.path}>
            {f.name}
          </span>
          {f.size && <span className={css.fileMeta}>{f.size}</span>}
          <span className={css.fileMeta}>{t('export.progress.file.done')}</span>
          {p.done && (
            <>
              <button
                type="button"
                className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
                aria-label={t('assemble.files.open')}
                title={t('assemble.files.open')}
                onClick={() => props.onOpen(f.path)}
              >
                <FileDown size={15} />
              </button>
              <button
                type="button"
                className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
                aria-label={t('assemble.files.folder')}
                title={t('assemble.files.folder')}
                onClick={() => props.onFolder(f.path)}
              >
                <FolderOpen size={15} />
              </button>
            </>
          )}
        </div>
      ))}
      <div className={css.progressFoot}>
        {props.busy && (
          <button
            type="button"
            className={`${ui.btn} ${ui.small}`}
            disabled={props.stopping}
            onClick={props.onStop}
            data-testid="gen-stop"
          >
            {props.stopping ? t('gen.stopping') : t('gen.stop')}
          </button>
        )}
        {!props.busy && (p.done || p.ended) && (
          <button
            type="button"
            className={`${ui.btn} ${ui.small}`}
            title={t('export.progress.close')}
            onClick={props.onClose}
            data-testid="gen-progress-back"
          >
            {t('export.progress.back')}
          </button>
        )}
      </div>
    </section>
  );
}
