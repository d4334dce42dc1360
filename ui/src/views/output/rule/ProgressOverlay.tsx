// The overlay of a running generation: the phase, a bar (not while packing, whose length is not
// known) with its count or the bytes written, and the stop button.
import { MIB_NUMBER, formatBytes } from '../../../format/bytes';
import { useI18n } from '../../../i18n/useI18n';
import { ProgressBar } from '../../common/ProgressBar';
import ui from '../../common/ui.module.css';
import type { Progress } from './generate';
import css from './rule.module.css';

export function ProgressOverlay({
  progress,
  stopping,
  onStop,
}: {
  progress: Progress;
  stopping: boolean;
  onStop: () => void;
}) {
  const { t } = useI18n();
  const { phase, done, total } = progress;
  const title =
    phase === 'hash'
      ? t('assemble.progress.hash')
      : phase === 'prepare'
        ? t('assemble.progress.prepare')
        : t(`assemble.progress.${progress.kind}`);
  const text =
    phase === 'hash'
      ? t('assemble.progress.hash.count', { done, total })
      : phase === 'prepare'
        ? t('assemble.progress.images', { done, total })
        : t('assemble.progress.writing', { size: formatBytes(progress.written, MIB_NUMBER) });
  return (
    <div className={css.overlay} data-testid="rule-progress" data-phase={phase}>
      <div className={css.overlayBox} role="dialog" aria-modal="true" aria-label={title}>
        <h3 className={css.overlayTitle}>{title}</h3>
        {phase !== 'pack' && <ProgressBar percent={Math.round((done / Math.max(1, total)) * 100)} label={title} />}
        <div className={css.overlayText} data-testid="rule-progress-text">
          {text}
        </div>
        <div className={css.overlayFoot}>
          <button
            type="button"
            className={`${ui.btn} ${ui.small}`}
            disabled={stopping}
            onClick={onStop}
            data-testid="rule-stop"
          >
            {stopping ? t('assemble.progress.stopping') : t('assemble.progress.abort')}
          </button>
        </div>
      </div>
    </div>
  );
}
