// One positioned element of a laid-out page (everything but lines and paths, which share one
// vector overlay). Sizes are in points times the display scale.
import type { CSSProperties, MouseEvent } from 'react';
import type { PageItem } from '../layout/types';
import { FOOTER_ID, FOOTNOTE_ID, HEADER_ID } from '../layout/types';
import { fontStack } from './fontStacks';
import styles from './pageView.module.css';

const SELECTED = 'var(--doc-selected)';
const PAGE_PARTS = new Set([HEADER_ID, FOOTNOTE_ID, FOOTER_ID]);

export interface ItemHandlers {
  onPick?: (blockId: string) => void;
  onEdit?: (blockId: string) => void;
}

type BoxItem = Exclude<PageItem, { kind: 'line' } | { kind: 'path' }>;

/** Clicks select the item's block; the header, footer and page number select nothing. */
function handlersOf(blockId: string, { onPick, onEdit }: ItemHandlers) {
  if (PAGE_PARTS.has(blockId)) return {};
  return {
    onClick: (e: MouseEvent) => {
      e.stopPropagation();
      onPick?.(blockId);
    },
    onDoubleClick: (e: MouseEvent) => {
      e.stopPropagation();
      onEdit?.(blockId);
    },
  };
}

export function PageItemView({
  item,
  order,
  scale,
  selected,
  handlers,
}: {
  item: BoxItem;
  order: number;
  scale: number;
  selected: boolean;
  handlers: ItemHandlers;
}) {
  const s = scale;
  const common = { 'data-block-id': item.blockId, ...handlersOf(item.blockId, handlers) };
  const place: CSSProperties = { left: item.x * s, top: item.y * s, zIndex: order };
  switch (item.kind) {
    case 'image':
      return (
        <img
          {...common}
          className={`${styles.item} ${styles.picture}`}
          style={{ ...place, width: item.w * s, height: item.h * s }}
          src={item.src}
          alt=""
          loading="lazy"
          decoding="async"
          draggable={false}
        />
      );
    case 'pending': {
      const side = 0.14 * Math.min(item.w, item.h) * s;
      return (
        <div
          {...common}
          className={`doc-ph ${styles.item} ${styles.placeholder}`}
          style={{ ...place, width: item.w * s, height: item.h * s }}
        >
          <div className={`doc-ph-spin ${styles.spinner}`} style={{ width: side, height: side }} />
        </div>
      );
    }
    case 'text': {
      const size = item.size * s;
      return (
        <div
          {...common}
          className={`${styles.item} ${styles.text}`}
          style={{
            ...place,
            top: (item.y + 0.2 * item.size) * s,
            width: item.w * s,
            fontFamily: fontStack(item.font === 'sans' ? 'sans' : 'serif'),
            fontWeight: item.font === 'bold' ? 700 : 400,
            fontSize: size,
            lineHeight: `${size}px`,
            textAlign: item.align,
            color: selected ? SELECTED : item.color,
          }}
        >
          {item.text}
        </div>
      );
    }
    case 'label': {
      const size = item.size * s;
      return (
        <div
          data-block-id={item.blockId}
          className={`${styles.item} ${styles.label}`}
          style={{
            ...place,
            fontSize: size,
            lineHeight: `${1.2 * size}px`,
            fontFamily: fontStack('sans'),
            fontWeight: 600,
            color: selected ? SELECTED : item.color,
          }}
        >
          {item.text}
        </div>
      );
    }
    case 'mosaic':
      return (
        <div
          data-block-id={item.blockId}
          className={`${styles.item} ${styles.mosaic}`}
          style={{ ...place, width: item.w * s, height: item.h * s }}
        />
      );
    case 'rect': {
      const solid = item.fill === 'solid';
      const look: CSSProperties = solid
        ? { background: item.color, opacity: item.opacity }
        : { border: `1px solid ${selected ? SELECTED : item.color}` };
      return (
        <div {...common} className={styles.item} style={{ ...place, width: item.w * s, height: item.h * s, ...look }} />
      );
    }
  }
}
