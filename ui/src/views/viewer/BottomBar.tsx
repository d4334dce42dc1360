// The viewer's bottom bar: previous and next, the (not yet available) play button, the caption,
// marks and info switches, the zoom controls and close.
import { ChevronLeft, ChevronRight, Minus, Play, Plus, X } from 'lucide-react';
import { useI18n } from '../../i18n/useI18n';
import styles from './viewer.module.css';

export interface Switches {
  caption: boolean;
  annot: boolean;
  info: boolean;
}

interface Props {
  atStart: boolean;
  atEnd: boolean;
  switches: Switches;
  zoom: number;
  onPrev: () => void;
  onNext: () => void;
  onSwitch: (key: keyof Switches) => void;
  onZoomStep: (delta: number) => void;
  onZoomReset: () => void;
  onClose: () => void;
}

const SWITCHES: Array<keyof Switches> = ['caption', 'annot', 'info'];

export function BottomBar(p: Props) {
  const { t } = useI18n();
  return (
    <footer className={styles.bar}>
      <div className={styles.barGroup}>
        <button
          type="button"
          className={styles.barButton}
          onClick={p.onPrev}
          disabled={p.atStart}
          title={t('cls.viewer.prev')}
          data-action="prev"
        >
          <ChevronLeft size={16} />
          <span className={styles.barLabel}>{t('cls.viewer.prev')}</span>
        </button>
        <button
          type="button"
          className={styles.barButton}
          onClick={p.onNext}
          disabled={p.atEnd}
          title={t('cls.viewer.next')}
          data-action="next"
        >
          <span className={styles.barLabel}>{t('cls.viewer.next')}</span>
          <ChevronRight size={16} />
        </button>
        <button
          type="button"
          className={styles.barButton}
          disabled
          title={t('viewer.play.todo')}
          aria-label={t('viewer.play.todo')}
        >
          <Play size={16} />
        </button>
      </div>
      <div className={styles.barGroup}>
        {SWITCHES.map((key) => (
          <button
            key={key}
            type="button"
            className={`${styles.switch} ${p.switches[key] ? styles.on : ''}`}
            aria-pressed={p.switches[key]}
            data-switch={key}
            onClick={() => p.onSwitch(key)}
          >
            <span className={styles.switchDot} />
            {t(`viewer.${key}`)}
          </button>
        ))}
      </div>
      <div className={styles.barGroup}>
        <button
          type="button"
          className={styles.barButton}
          aria-label={t('viewer.zoom.out')}
          title={t('viewer.zoom.out')}
          onClick={() => p.onZoomStep(-0.25)}
        >
          <Minus size={16} />
        </button>
        <span className={styles.zoom} data-testid="viewer-zoom">
          {Math.round(p.zoom * 100)}%
        </span>
        <button
          type="button"
          className={styles.barButton}
          aria-label={t('viewer.zoom.in')}
          title={t('viewer.zoom.in')}
          onClick={() => p.onZoomStep(0.25)}
        >
          <Plus size={16} />
        </button>
        <button
          type="button"
          className={styles.barButton}
          title={t('viewer.zoom.reset')}
          aria-label={t('viewer.zoom.reset')}
          onClick={p.onZoomReset}
        >
          ⤢
        </button>
      </div>
      <button
        type="button"
        className={`${styles.barButton} ${styles.close}`}
        onClick={p.onClose}
        title={t('cls.viewer.close')}
        data-action="close"
      >
        <X size={16} />
        <span className={styles.barLabel}>{t('cls.viewer.close')}</span>
      </button>
    </footer>
  );
}
