// The selected shot over the paused video: its picture with annotations (double-click opens the
// viewer), the annotate button that opens the viewer, and a star toggling the key-image mark.
// The player shows it while the video is paused.
import { PenLine, Star } from 'lucide-react';
import { useSyncExternalStore } from 'react';
import { useI18n } from '../../../../i18n/useI18n';
import { isPresenting, subscribePresenting } from '../../../../shell/presentation';
import { AnnotatedThumb } from '../../../shots/AnnotatedThumb';
import type { StripStore } from './stripStore';
import { useStrip } from './useStrip';
import styles from './strip.module.css';

export function PausedShotOverlay({ store }: { store: StripStore }) {
  const { t } = useI18n();
  const snap = useStrip(store);
  const presenting = useSyncExternalStore(subscribePresenting, isPresenting);
  const entry = snap.entries.find((e) => e.id === snap.selectedId);
  if (!entry) return null;
  const featured = !!entry.featured;
  return (
    <div className={styles.paused} data-testid="paused-shot" data-shot-id={entry.id}>
      <div className={styles.pausedPicture} onDoubleClick={() => store.openViewer(entry.id)}>
        <AnnotatedThumb src={entry.imageUrl} items={snap.items.get(entry.id) ?? []} alt={entry.name} className={styles.fill} />
      </div>
      <div className={styles.pausedButtons}>
        <button type="button" className={styles.pausedButton} disabled={entry.id < 0} onClick={() => store.openViewer(entry.id)}>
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
