// The centre pane: the toolbar, the featured bar, and the pages, where a click selects the block
// of an element, a double click on a heading or text opens the text dialog, and scrolling makes
// the block at the pane's top the selected one (unless the outline was just used).
import { forwardRef, useCallback, useEffect, useRef, type ForwardedRef } from 'react';
import type { DocLayout, DocModel } from '../../../../book';
import { useI18n } from '../../../../i18n/useI18n';
import ui from '../../../common/ui.module.css';
import css from '../docEditor.module.css';
import { PageList } from './PageList';
import { PagesToolbar, type Arrangement, type PagesToolbarProps } from './PagesToolbar';
import { blockAtTop } from './scrollFollow';

export interface PagesPaneProps {
  book: DocModel;
  layout: DocLayout | null;
  toolbar: Omit<PagesToolbarProps, 'page' | 'pages' | 'arrangement' | 'onArrangement' | 'zoom' | 'onZoom'>;
  zoom: number;
  onZoom: (z: number) => void;
  arrangement: Arrangement;
  onArrangement: (a: Arrangement) => void;
  selectedBlockId: string | null;
  onPick: (blockId: string) => void;
  onEdit: (blockId: string) => void;
  /** Unplaced featured images and their synchronisation; hidden when none or while presenting. */
  unplaced: number;
  onSyncFeatured: () => void;
  presenting: boolean;
  /** Whether scrolling may select now (not just after the outline was used, not while editing text). */
  mayFollow: () => boolean;
  onFollow: (blockId: string) => void;
}

function PagesPaneInner(p: PagesPaneProps, ref: ForwardedRef<HTMLDivElement>) {
  const { t } = useI18n();
  const own = useRef<HTMLDivElement | null>(null);
  const frame = useRef<number | null>(null);
  const setRefs = useCallback(
    (node: HTMLDivElement | null) => {
      own.current = node;
      if (typeof ref === 'function') ref(node);
      else if (ref) ref.current = node;
    },
    [ref],
  );
  const latest = useRef(p);
  latest.current = p;

  const onScroll = useCallback(() => {
    if (frame.current !== null) return;
    frame.current = requestAnimationFrame(() => {
      frame.current = null;
      const pane = own.current;
      if (!pane || !latest.current.mayFollow()) return;
      const id = blockAtTop(pane);
      if (id) latest.current.onFollow(id);
    });
  }, []);
  useEffect(() => () => void (frame.current !== null && cancelAnimationFrame(frame.current)), []);

  return (
    <section className={css.centre}>
      <PagesToolbar
        {...p.toolbar}
        zoom={p.zoom}
        onZoom={p.onZoom}
        arrangement={p.arrangement}
        onArrangement={p.onArrangement}
        page={p.book.page}
        pages={p.layout?.pages.length ?? 0}
      />
      {p.unplaced > 0 && !p.presenting && (
        <div className={`${ui.notice} ${ui.noticeWarn} ${css.featuredBar}`} data-testid="doc-featured-bar">
          <span>{t('doc.miss.title', { n: p.unplaced })}</span>
          <button
            type="button"
            className={`${ui.btn} ${ui.small}`}
            onClick={p.onSyncFeatured}
            data-testid="doc-featured-sync"
          >
            {t('doc.miss.sync')}
          </button>
        </div>
      )}
      <div className={css.pagesScroll} ref={setRefs} onScroll={onScroll} data-testid="doc-pages-scroll">
        {p.layout ? (
          <PageList
            layout={p.layout}
            zoom={p.zoom}
            arrangement={p.arrangement}
            selectedBlockId={p.selectedBlockId}
            onPick={p.onPick}
            onEdit={p.onEdit}
          />
        ) : (
          <div className={ui.empty}>{t('doc.loading')}</div>
        )}
      </div>
    </section>
  );
}

export const PagesPane = forwardRef(PagesPaneInner);
