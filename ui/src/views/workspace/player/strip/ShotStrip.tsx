// The strip of the current video's shots: a header with the title, the count and the collapse
// button; the cells around the focus on a track that centres the focused cell (only the focused
// neighbourhood is built); the dot navigator. The wheel moves the focus.
import { ChevronDown, ChevronUp } from 'lucide-react';
import { useRef, type WheelEvent } from 'react';
import { useI18n } from '../../../../i18n/useI18n';
import { presentationStore } from '../../../../shell/presentation';
import { useStore } from '../../../../stores/createStore';
import { useTagState } from '../../../shots/useTagState';
import { DotNavigator } from './DotNavigator';
import { StripCell } from './StripCell';
import type { StripStore } from './stripStore';
import { CELL_GAP, cellOpacity, cellScale, cellWidth, isBuilt, trackOffset, wheelSteps } from './stripLayout';
import { useElementSize } from '../../../common/useElementSize';
import { useStrip } from './useStrip';
import styles from './strip.module.css';

interface Props {
  store: StripStore;
  /** Opens a shot in the viewer (default: the viewer window). */
  onOpenViewer?: (id: number) => void;
  /** Builds 3 cells on each side of the focus instead of 8. */
  lowLag?: boolean;
}

export function ShotStrip({ store, onOpenViewer, lowLag = false }: Props) {
  const { t } = useI18n();
  const snap = useStrip(store);
  const { tags } = useTagState();
  const presenting = useStore(presentationStore);
  const bodyRef = useRef<HTMLDivElement>(null);
  const { width, height } = useElementSize(bodyRef);
  const cell = cellWidth(width, height);
  const focusIndex = Math.max(
    0,
    snap.entries.findIndex((e) => e.id === snap.focusId),
  );
  const shift = trackOffset(focusIndex, cell, width);
  const open = (id: number) => (onOpenViewer ? onOpenViewer(id) : store.openViewer(id));

  const onWheel = (e: WheelEvent) => {
    const steps = wheelSteps(e.deltaX, e.deltaY);
    if (steps) store.moveFocus(steps);
  };

  return (
    <section className={`${styles.strip} ${snap.collapsed ? styles.collapsed : ''}`} data-testid="shot-strip">
      <header className={styles.header}>
        <span className={styles.title}>{t('player.strip.title')}</span>
        <span className={styles.countText}>{t('projects.shots.count', { count: snap.entries.length })}</span>
        <button
          type="button"
          className={styles.iconButton}
          title={t(snap.collapsed ? 'player.strip.expand' : 'player.strip.collapse')}
          aria-label={t(snap.collapsed ? 'player.strip.expand' : 'player.strip.collapse')}
          aria-expanded={!snap.collapsed}
          onClick={() => store.setCollapsed(!snap.collapsed)}
        >
          {snap.collapsed ? <ChevronUp size={15} /> : <ChevronDown size={15} />}
        </button>
      </header>
      {!snap.collapsed && (
        <div className={styles.body} ref={bodyRef} onWheel={onWheel}>
          {snap.entries.length === 0 ? (
            <p className={styles.empty}>{snap.loaded ? t('player.strip.empty') : t('app.loading.view')}</p>
          ) : (
            <div className={styles.track} style={{ transform: `translateX(${shift}px)` }}>
              {snap.entries.map((entry, i) => {
                const d = i - focusIndex;
                if (!isBuilt(d, lowLag) || !cell) return null;
                return (
                  <StripCell
                    key={entry.id}
                    entry={entry}
                    index={i}
                    imageSet={snap.imageSet}
                    focused={d === 0}
                    selected={entry.id === snap.selectedId}
                    items={snap.items.get(entry.id) ?? []}
                    tags={tags}
                    presenting={presenting}
                    style={{
                      left: i * (cell + CELL_GAP),
                      width: cell,
                      opacity: cellOpacity(d),
                      transform: `scale(${cellScale(d)})`,
                    }}
                    onSelect={() => store.select(entry.id, { seek: true })}
                    onSeek={() => store.seek(entry.id)}
                    onOpen={() => open(entry.id)}
                    onDelete={() => void store.remove(entry.id)}
                    onThumbFailed={() => store.thumbFailed()}
                  />
                );
              })}
            </div>
          )}
        </div>
      )}
      {snap.entries.length > 1 && (
        <DotNavigator store={store} snap={snap} tags={tags} presenting={presenting} onWheel={onWheel} />
      )}
    </section>
  );
}
