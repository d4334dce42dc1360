// The page view: one laid-out page drawn as positioned elements at the editor's zoom (a point
// is zoom x 4/3 display pixels), with lines and paths in one vector overlay above them and the
// dashed outline of the selected block's items on top.
import type { LayoutPage, PageItem } from '../layout/types';
import { blockOutline } from './outline';
import { PageItemView, type ItemHandlers } from './PageItemView';
import styles from './pageView.module.css';

/** Display pixels per point at a zoom. */
export const pixelsPerPoint = (zoom: number): number => (zoom * 4) / 3;

export interface PageViewProps extends ItemHandlers {
  page: LayoutPage;
  zoom: number;
  selectedBlockId?: string | null;
}

type Stroke = Extract<PageItem, { kind: 'line' } | { kind: 'path' }>;

function LinesOverlay({ page, strokes, order }: { page: LayoutPage; strokes: Stroke[]; order: number }) {
  return (
    <svg
      className={`doc-page-lines ${styles.lines}`}
      style={{ zIndex: order }}
      viewBox={`0 0 ${page.w} ${page.h}`}
      preserveAspectRatio="none"
    >
      {strokes.map((item, i) =>
        item.kind === 'line' ? (
          <line
            key={i}
            x1={item.x1}
            y1={item.y1}
            x2={item.x2}
            y2={item.y2}
            stroke={item.color}
            strokeWidth={item.lineWidth}
          />
        ) : (
          <polyline
            key={i}
            points={item.points.map((p) => `${p.x},${p.y}`).join(' ')}
            fill="none"
            stroke={item.color}
            strokeWidth={item.lineWidth}
            strokeLinecap="round"
            strokeLinejoin="round"
          />
        ),
      )}
    </svg>
  );
}

export function PageView({ page, zoom, selectedBlockId, onPick, onEdit }: PageViewProps) {
  const s = pixelsPerPoint(zoom);
  const strokes = page.items.filter((i): i is Stroke => i.kind === 'line' || i.kind === 'path');
  const outline = selectedBlockId ? blockOutline(page.items, selectedBlockId) : null;
  const top = page.items.length + 2;
  return (
    <div
      className={`doc-page-html ${styles.page}`}
      style={{ width: page.w * s, height: page.h * s }}
      data-page-index={page.index}
    >
      {page.items.map((item, i) =>
        item.kind === 'line' || item.kind === 'path' ? null : (
          <PageItemView
            key={i}
            item={item}
            order={i + 1}
            scale={s}
            selected={item.blockId === selectedBlockId}
            handlers={{ onPick, onEdit }}
          />
        ),
      )}
      {strokes.length > 0 && <LinesOverlay page={page} strokes={strokes} order={page.items.length + 1} />}
      {outline && (
        <div
          className={`doc-block-outline ${styles.outline}`}
          style={{ left: outline.x * s, top: outline.y * s, width: outline.w * s, height: outline.h * s, zIndex: top }}
        />
      )}
    </div>
  );
}
