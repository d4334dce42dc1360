// The grid of shot cards, virtualised by rows so that thousands of shots stay smooth. The card
// width is automatic (three columns) until the zoom buttons set it (110-640, stored).
import { useEffect, useRef } from 'react';
import { autoCardWidth } from './classifyModel';
import { COL_MIN } from './classifyPrefs';
import type { ShotActions } from './ShotBrowser';
import { ShotCard } from './ShotCard';
import { useShotEntries, useShotRows, type ShotSource } from './shotEntries';
import { useElementSize } from '../common/useElementSize';
import styles from './classify.module.css';

interface Props extends ShotSource {
  actions: ShotActions;
  /** The stored card width, or null for the automatic one. */
  cardWidth: number | null;
  onCardWidth: (w: number) => void;
}

// Three automatic cards take the grid width less 40 px (rounded): two gaps and the padding on both
// sides take 38 px, which leaves room for the rounding.
const GAP = 8;
const PAD = 11;
const FOOT = 40;

export function ShotGrid({ actions, cardWidth: stored, onCardWidth, ...source }: Props) {
  const { shots } = source;
  const scroller = useRef<HTMLDivElement>(null);
  const { width } = useElementSize(scroller);
  const cardWidth = Math.min(stored ?? autoCardWidth(width), Math.max(COL_MIN, width - 2 * PAD));
  useEffect(() => onCardWidth(cardWidth), [cardWidth, onCardWidth]);
  const columns = Math.max(1, Math.floor((width - 2 * PAD + GAP) / (cardWidth + GAP)));
  const rows = Math.ceil(shots.length / columns);
  const thumbHeight = Math.round(cardWidth * 0.5625);
  const rowHeight = thumbHeight + FOOT + GAP;
  const entry = useShotEntries(source, actions);
  // One row past each edge of the view: a search that changes the shots has the web view build and
  // paint every rendered card anew, and three rows (21 cards for 12 seen at 1280 x 820) made such a
  // key about 25 ms slower.
  const virtualizer = useShotRows(scroller, rows, rowHeight, 1);

  return (
    <div className={styles.browser}>
      <div ref={scroller} className={styles.scroller} data-testid="classify-grid">
        <div style={{ height: virtualizer.getTotalSize() + PAD, position: 'relative' }}>
          {width > 0 &&
            virtualizer.getVirtualItems().map((row) => (
              <div
                key={row.key}
                className={styles.gridRow}
                style={{ transform: `translateY(${row.start + PAD}px)`, gap: GAP, paddingLeft: PAD }}
              >
                {shots.slice(row.index * columns, row.index * columns + columns).map((shot) => (
                  <ShotCard key={shot.id} {...entry(shot, 3)} width={cardWidth} thumbHeight={thumbHeight} />
                ))}
              </div>
            ))}
        </div>
      </div>
    </div>
  );
}
