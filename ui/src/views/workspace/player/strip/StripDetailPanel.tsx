// The detail panel right of the strip. Without a selection: the tag chips (toggling sticky tags) and
// hints. With one: the shot's name, its picture with annotations and a star, and the shot detail
// editor with the video's preset categories locked. Its left edge drags the width (220-560 px).
import { Star, X } from 'lucide-react';
import { useRef, useState, type PointerEvent } from 'react';
import { useI18n } from '../../../../i18n/useI18n';
import { AnnotatedThumb } from '../../../shots/AnnotatedThumb';
import { ShotDetailEditor } from '../../../shots/ShotDetailEditor';
import { clampDetailWidth, readDetailWidth, storeDetailWidth } from './detailWidth';
import type { StripStore } from './stripStore';
import { TagChipRow } from './TagBar';
import { useStrip } from './useStrip';
import styles from './strip.module.css';

export function StripDetailPanel({ store, presenting }: { store: StripStore; presenting: boolean }) {
  const { t } = useI18n();
  const snap = useStrip(store);
  const [width, setWidth] = useState(readDetailWidth);
  const drag = useRef<{ x: number; w: number } | null>(null);
  const entry = snap.entries.find((e) => e.id === snap.selectedId);

  const down = (e: PointerEvent<HTMLDivElement>) => {
    drag.current = { x: e.clientX, w: width };
    e.currentTarget.setPointerCapture(e.pointerId);
  };
  const move = (e: PointerEvent) => {
    if (drag.current) setWidth(clampDetailWidth(drag.current.w + drag.current.x - e.clientX));
  };
  const up = () => {
    if (!drag.current) return;
    drag.current = null;
    storeDetailWidth(width);
  };

  return (
    <aside className={styles.detail} style={{ width }} data-testid="strip-detail">
      <div
        className={styles.detailGrip}
        role="separator"
        aria-orientation="vertical"
        aria-label={t('player.detail.resize')}
        onPointerDown={down}
        onPointerMove={move}
        onPointerUp={up}
        onPointerCancel={up}
      />
      {entry ? (
        <div className={styles.detailBody}>
          <div className={styles.detailHead}>
            <h3 className={styles.detailName} title={entry.name}>
              {entry.name}
            </h3>
            <button
              type="button"
              className={styles.iconButton}
              title={t('player.detail.close')}
              aria-label={t('player.detail.close')}
              onClick={() => store.clearSelection()}
            >
              <X size={15} />
            </button>
          </div>
          <div className={styles.detailPicture} onDoubleClick={() => store.openViewer(entry.id)}>
            <AnnotatedThumb
              src={entry.imageUrl}
              items={snap.items.get(entry.id) ?? []}
              alt={entry.name}
              className={styles.fill}
            />
            {entry.id > 0 && (
              <button
                type="button"
                className={`${styles.detailStar} ${entry.featured ? styles.starOn : ''}`}
                title={t(entry.featured ? 'player.markbar.unfeatured' : 'player.markbar.featured')}
                aria-pressed={!!entry.featured}
                disabled={presenting}
                onClick={() => store.setFeatured(entry.id, !entry.featured)}
              >
                <Star size={15} fill={entry.featured ? 'currentColor' : 'none'} />
              </button>
            )}
          </div>
          <ShotDetailEditor
            shotId={entry.id}
            lockedTagIds={snap.presetIds}
            featured={!!entry.featured}
            onFeaturedChange={(on) => store.setFeatured(entry.id, on)}
            focusPurpose={entry.focusPurpose}
            focusNote={entry.focusNote}
            onFocusChange={(purpose, note) => store.setFocusNote(entry.id, purpose, note)}
          />
        </div>
      ) : (
        <div className={styles.detailBody}>
          <TagChipRow store={store} presenting={presenting} />
          <p className={styles.hintText}>{t('player.tagbar.hint')}</p>
          <p className={styles.hintText}>{t('player.detail.hint')}</p>
        </div>
      )}
    </aside>
  );
}
