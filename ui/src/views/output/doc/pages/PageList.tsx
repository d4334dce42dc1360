// The laid-out pages in lazy slots: one column (continuous) or page 1 alone and then pairs side by
// side (spread), each page with its number under it. The first two pages show at once.
import { memo, useMemo } from 'react';
import { PageSlot, PageView, pixelsPerPoint, type DocLayout, type LayoutPage } from '../../../../book';
import css from '../docEditor.module.css';
import type { Arrangement } from './PagesToolbar';

export interface PageListProps {
  layout: DocLayout;
  zoom: number;
  arrangement: Arrangement;
  selectedBlockId: string | null;
  onPick: (blockId: string) => void;
  onEdit: (blockId: string) => void;
}

const urlsOf = (page: LayoutPage) => page.items.flatMap((i) => (i.kind === 'image' && i.src ? [i.src] : []));

function Page({
  page,
  zoom,
  selectedBlockId,
  onPick,
  onEdit,
}: Omit<PageListProps, 'layout' | 'arrangement'> & { page: LayoutPage }) {
  const s = pixelsPerPoint(zoom);
  const urls = useMemo(() => urlsOf(page), [page]);
  return (
    <figure className={css.pageBox}>
      <PageSlot index={page.index} width={page.w * s} height={page.h * s} eager={page.index < 2} imageUrls={urls}>
        <PageView page={page} zoom={zoom} selectedBlockId={selectedBlockId} onPick={onPick} onEdit={onEdit} />
      </PageSlot>
      <figcaption className={css.pageNo}>{page.index + 1}</figcaption>
    </figure>
  );
}

const MemoPage = memo(Page);

export function PageList({ layout, zoom, arrangement, selectedBlockId, onPick, onEdit }: PageListProps) {
  const rows = useMemo(() => {
    const pages = layout.pages;
    if (arrangement === 'continuous') return pages.map((p) => [p]);
    const out: LayoutPage[][] = pages.length > 0 ? [[pages[0]]] : [];
    for (let i = 1; i < pages.length; i += 2) out.push(pages.slice(i, i + 2));
    return out;
  }, [layout, arrangement]);
  return (
    <div className={css.pageList} data-arrangement={arrangement} data-testid="doc-pages">
      {rows.map((row) => (
        <div key={row[0].index} className={css.pageRow}>
          {row.map((page) => (
            <MemoPage
              key={page.index}
              page={page}
              zoom={zoom}
              // Only pages that hold the selected block draw its outline.
              selectedBlockId={page.items.some((i) => i.blockId === selectedBlockId) ? selectedBlockId : null}
              onPick={onPick}
              onEdit={onEdit}
            />
          ))}
        </div>
      ))}
    </div>
  );
}
