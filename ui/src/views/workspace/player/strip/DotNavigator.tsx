// The dot navigator under the strip: one dot per shot (focused, key-image and untagged dots styled),
// − and + for the spacing, arrows with the number of hidden dots that scroll by 80 % of the width,
// a view that follows the focus, and tips: index and time at once, a richer card after 1 s while
// the strip is collapsed; tips close 260 ms after the pointer leaves.
import { ChevronLeft, ChevronRight, Crosshair, Trash2 } from 'lucide-react';
import { useEffect, useRef, useState, type WheelEvent } from 'react';
import type { Tag } from '../../../../api/records';
import { useI18n } from '../../../../i18n/useI18n';
import { shotTagSet } from '../../../../stores/tagStore';
import { AnnotatedThumb } from '../../../shots/AnnotatedThumb';
import { TagGlyph } from '../../../shots/TagGlyph';
import { readDotSpacing, storeDotSpacing } from './dotSpacing';
import type { StripSnapshot, StripStore } from './stripStore';
import {
  arrowScroll,
  autoDotSpacing,
  dotTrackWidth,
  dotX,
  followScroll,
  hiddenDots,
  stepDotSpacing,
} from './stripLayout';
import { useElementSize } from '../../../common/useElementSize';
import styles from './strip.module.css';

export const RICH_TIP_DELAY_MS = 1000;
export const TIP_CLOSE_MS = 260;
const DOT_MARGIN = 200;

interface Props {
  store: StripStore;
  snap: StripSnapshot;
  tags: Tag[];
  presenting: boolean;
  onWheel: (e: WheelEvent) => void;
}

interface Tip {
  index: number;
  rich: boolean;
}

export function DotNavigator({ store, snap, tags, presenting, onWheel }: Props) {
  const { t } = useI18n();
  const viewRef = useRef<HTMLDivElement>(null);
  const { width } = useElementSize(viewRef);
  const [manual, setManual] = useState<number | null>(readDotSpacing);
  const [scroll, setScroll] = useState(0);
  const [tip, setTip] = useState<Tip | null>(null);
  const richTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const closeTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => [richTimer, closeTimer].forEach((r) => clearTimeout(r.current)), []);

  const count = snap.entries.length;
  const spacing = manual ?? autoDotSpacing(width);
  const track = dotTrackWidth(count, spacing);
  const focusIndex = snap.entries.findIndex((e) => e.id === snap.focusId);

  useEffect(() => {
    if (focusIndex < 0 || !width) return;
    setScroll((s) => followScroll(dotX(focusIndex, spacing), s, width, track));
  }, [focusIndex, spacing, width, track]);
  useEffect(() => {
    if (viewRef.current) viewRef.current.scrollLeft = scroll;
  }, [scroll]);

  const hidden = hiddenDots(count, spacing, scroll, width);
  const step = (dir: 1 | -1) => {
    const next = stepDotSpacing(spacing, dir);
    storeDotSpacing(next);
    setManual(next);
  };

  const enter = (index: number) => {
    clearTimeout(closeTimer.current);
    clearTimeout(richTimer.current);
    setTip({ index, rich: false });
    if (snap.collapsed) richTimer.current = setTimeout(() => setTip({ index, rich: true }), RICH_TIP_DELAY_MS);
  };
  const leave = () => {
    clearTimeout(richTimer.current);
    clearTimeout(closeTimer.current);
    closeTimer.current = setTimeout(() => setTip(null), TIP_CLOSE_MS);
  };
  const keepTip = () => clearTimeout(closeTimer.current);

  const tipEntry = tip ? snap.entries[tip.index] : undefined;
  const tipLeft = tip ? Math.min(Math.max(0, dotX(tip.index, spacing) - scroll), Math.max(0, width)) : 0;

  return (
    <div className={styles.nav} onWheel={onWheel} data-testid="strip-nav">
      <button
        type="button"
        className={styles.navButton}
        title={t('player.nav.denser')}
        aria-label={t('player.nav.denser')}
        onClick={() => step(-1)}
      >
        −
      </button>
      <button
        type="button"
        className={styles.navArrow}
        disabled={hidden.left === 0}
        title={t('player.nav.overflow.left', { n: hidden.left })}
        onClick={() => setScroll((s) => arrowScroll(s, width, track, -1))}
      >
        <ChevronLeft size={14} />
        {hidden.left > 0 && <span>{hidden.left}</span>}
      </button>
      <div className={styles.navView} ref={viewRef}>
        <div className={styles.navTrack} style={{ width: track }}>
          {snap.entries.map((entry, i) => {
            // Only the dots in and near the view are in the page, so thousands of shots cost no more.
            const x = dotX(i, spacing);
            if (width && (x < scroll - DOT_MARGIN || x > scroll + width + DOT_MARGIN)) return null;
            const untagged = entry.id > 0 && shotTagSet(entry.id).tagIds.length === 0;
            return (
              <button
                key={entry.id}
                type="button"
                className={`${styles.dot} ${i === focusIndex ? styles.dotFocus : ''} ${entry.featured ? styles.dotFeatured : ''} ${untagged ? styles.dotUntagged : ''}`}
                style={{ left: x }}
                aria-label={`${i + 1} @${entry.logical.toFixed(2)}s`}
                onMouseEnter={() => enter(i)}
                onMouseLeave={leave}
                onClick={() => store.select(entry.id, { seek: true })}
                data-testid="strip-dot"
                data-shot-id={entry.id}
              />
            );
          })}
        </div>
      </div>
      <button
        type="button"
        className={styles.navArrow}
        disabled={hidden.right === 0}
        title={t('player.nav.overflow.right', { n: hidden.right })}
        onClick={() => setScroll((s) => arrowScroll(s, width, track, 1))}
      >
        {hidden.right > 0 && <span>{hidden.right}</span>}
        <ChevronRight size={14} />
      </button>
      <button
        type="button"
        className={styles.navButton}
        title={t('player.nav.sparser')}
        aria-label={t('player.nav.sparser')}
        onClick={() => step(1)}
      >
        +
      </button>
      {tip && tipEntry && (
        <div
          className={`${styles.tip} ${tip.rich ? styles.tipRich : ''}`}
          style={{ left: 56 + tipLeft }}
          onMouseEnter={keepTip}
          onMouseLeave={leave}
          role="tooltip"
        >
          {tip.rich ? (
            <>
              {(tipEntry.thumbUrl || tipEntry.id < 0) && (
                <AnnotatedThumb
                  src={tipEntry.thumbUrl ?? tipEntry.imageUrl}
                  items={snap.items.get(tipEntry.id) ?? []}
                  className={styles.tipThumb}
                />
              )}
              <div className={styles.tipLine}>
                <b>#{tip.index + 1}</b> @ {tipEntry.time.toFixed(2)}s ·{' '}
                {t('player.nav.tip.logical', { logical: tipEntry.logical.toFixed(2) })}
              </div>
              <div className={styles.pills}>
                {shotTagSet(tipEntry.id)
                  .tagIds.map((id) => tags.find((tag) => tag.id === id))
                  .filter((tag): tag is Tag => !!tag)
                  .slice(0, 3)
                  .map((tag) => (
                    <span key={tag.id} className={styles.pill}>
                      <TagGlyph tag={tag} size={10} />
                      {tag.name}
                    </span>
                  ))}
              </div>
              <div className={styles.tipButtons}>
                <button type="button" onClick={() => store.select(tipEntry.id, { seek: true })}>
                  <Crosshair size={12} /> {t('player.nav.locate')}
                </button>
                {tipEntry.id > 0 && (
                  <button type="button" disabled={presenting} onClick={() => void store.remove(tipEntry.id)}>
                    <Trash2 size={12} /> {t('player.strip.delete')}
                  </button>
                )}
              </div>
            </>
          ) : (
            <span>
              #{tip.index + 1} · @{tipEntry.logical.toFixed(2)}s
            </span>
          )}
        </div>
      )}
    </div>
  );
}
