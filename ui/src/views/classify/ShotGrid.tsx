// The grid of shot cards, virtualised by rows so that thousands of shots stay smooth. The card
// width is automatic (three columns) until the zoom buttons set it (110-640, stored).
import { useVirtualizer } from '@tanstack/react-virtual';
import { useEffect, useRef } from 'react';
import type { Shot, Tag } from '../../api/records';
import type { AnnotationItem } from '../../annotations/items';
import { autoCardWidth, type ShotVideo } from './classifyModel';
import { COL_MIN } from './classifyPrefs';
import type { ShotActions } from './ShotBrowser';
import { ShotCard } from './ShotCard';
import { useWidth } from './useWidth';
import styles from './classify.module.css';

interface Props {
  shots: Shot[];
  items: Map<number, AnnotationItem[]>;
  tags: Tag[];
  tagsOf: (id: number) => readonly number[];
  video: (s: Shot) => ShotVideo;
  selected: number[];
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

export function ShotGrid({ shots, items, tags, tagsOf, video, selected, actions, cardWidth: stored, onCardWidth }: Props) {
  const scroller = useRef<HTMLDivElement>(null);
  const width = useWidth(scroller);
  const cardWidth = Math.min(stored ?? autoCardWidth(width), Math.max(COL_MIN, width - 2 * PAD));
  useEffect(() => onCardWidth(cardWidth), [cardWidth, onCardWidth]);
  const columns = Math.max(1, Math.floor((width - 2 * PAD + GAP) / (cardWidth + GAP)));
  const rows = Math.ceil(shots.length / columns);
  const thumbHeight = Math.round(cardWidth * 0.5625);
  const rowHeight = thumbHeight + FOOT + GAP;
  const chosen = new Set(selected);
  const byId = new Map(tags.map((tag) => [tag.id, tag]));

  const virtualizer = useVirtualizer({ count: rows, getScrollElement: () => scroller.current, estimateSize: () => rowHeight, overscan: 3 });
  useEffect(() => virtualizer.measure(), [rowHeight, virtualizer]);

  return (
    <div className={styles.browser}>
      <div ref={scroller} className={styles.scroller} data-testid="classify-grid">
        <div style={{ height: virtualizer.getTotalSize() + PAD, position: 'relative' }}>
          {width > 0 &&
            virtualizer.getVirtualItems().map((row) => (
              <div key={row.key} className={styles.gridRow} style={{ transform: `translateY(${row.start + PAD}px)`, gap: GAP, paddingLeft: PAD }}>
                {shots.slice(row.index * columns, row.index * columns + columns).map((shot) => (
                  <ShotCard
                    key={shot.id}
                    shot={shot}
                    width={cardWidth}
                    thumbHeight={thumbHeight}
                    items={items.get(shot.id) ?? []}
                    tags={tagsOf(shot.id).slice(0, 3).map((id) => byId.get(id)).filter((x): x is Tag => !!x)}
                    videoName={video(shot).name}
                    selected={chosen.has(shot.id)}
                    actions={actions}
                  />
                ))}
              </div>
            ))}
        </div>
      </div>
    </div>
  );
}
