// The selected shot over the paused video: its picture with annotations (double-click opens the
// viewer), the annotate button that opens the viewer, and a star toggling the key-image mark.
// The player shows it while the video is paused. A single click on the picture reaches what lies
// beneath (the video plays on a click) once it is clear that no double-click follows.
import { PenLine, Star } from 'lucide-react';
import { useEffect, useRef, type MouseEvent } from 'react';
import { useI18n } from '../../../../i18n/useI18n';
import { presentationStore } from '../../../../shell/presentation';
import { useStore } from '../../../../stores/createStore';
import { AnnotatedThumb } from '../../../shots/AnnotatedThumb';
import type { StripStore } from './stripStore';
import { useStrip } from './useStrip';
import styles from './strip.module.css';

const DOUBLE_CLICK_MS = 250;

/** Clicks the element under the point as if the layer were not there. */
function passClick(layer: HTMLElement, x: number, y: number): void {
  if (!layer.isConnected) return;
  const before = layer.style.pointerEvents;
  layer.style.pointerEvents = 'none';
  const under = document.elementFromPoint(x, y);
  layer.style.pointerEvents = before;
  if (under instanceof HTMLElement && !layer.contains(under)) under.click();
}

export function PausedShotOverlay({ store }: { store: StripStore }) {
  const { t } = useI18n();
  const snap = useStrip(store);
  const presenting = useStore(presentationStore);
  const entry = snap.entries.find((e) => e.id === snap.selectedId);
  const clickTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(clickTimer.current), []);
  if (!entry) return null;

  const click = (e: MouseEvent<HTMLDivElement>) => {
    if (e.detail > 1) return;
    const { clientX: x, clientY: y } = e;
    const layer = e.currentTarget;
    clearTimeout(clickTimer.current);
    clickTimer.current = setTimeout(() => passClick(layer, x, y), DOUBLE_CLICK_MS);
  };
  const doubleClick = () => {
    clearTimeout(clickTimer.current);
    store.openViewer(entry.id);
  };
  const featured = !!entry.featured;
  return (
    <div className={styles.paused} data-testid="paused-shot" data-shot-id={entry.id}>
      <div className={styles.pausedPicture} onClick={click} onDoubleClick={doubleClick}>
        <AnnotatedThumb
          src={entry.imageUrl}
          items={snap.items.get(entry.id) ?? []}
          alt={entry.name}
          className={styles.fill}
        />
      </div>
      <div className={styles.pausedButtons}>
        <button
          type="button"
          className={styles.pausedButton}
          disabled={entry.id < 0}
          onClick={() => store.openViewer(entry.id)}
        >
          <PenLine size={14} />
          {t('player.annot.enter.short')}
        </button>
        <button
          type="button"
          className={`${styles.pausedButton} ${featured ? styles.starOn : ''}`}
          title={t(featured ? 'player.markbar.unfeatured' : 'player.markbar.featured')}
          aria-label={t(featured ? 'player.markbar.unfeatured' : 'player.markbar.featured')}
          aria-pressed={featured}
          disabled={presenting || entry.id < 0}
          onClick={() => store.setFeatured(entry.id, !featured)}
        >
          <Star size={14} fill={featured ? 'currentColor' : 'none'} />
        </button>
      </div>
    </div>
  );
}
