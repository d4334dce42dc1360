// The pages' toolbar: undo and redo, the zoom steps, continuous or spread view, the paper, the
// page count and the last error.
import { BookOpen, Redo2, ScrollText, Undo2 } from 'lucide-react';
import type { PageStyle } from '../../../../book';
import { useI18n } from '../../../../i18n/useI18n';
import css from '../docEditor.module.css';

export const ZOOMS = [0.5, 0.75, 1, 1.25] as const;
export type Arrangement = 'continuous' | 'spread';

export const modifierKey = (): string => (/Mac|iPhone|iPad/.test(navigator.platform) ? '⌘' : 'Ctrl');

export interface PagesToolbarProps {
  canUndo: boolean;
  canRedo: boolean;
  onUndo: () => void;
  onRedo: () => void;
  zoom: number;
  onZoom: (z: number) => void;
  arrangement: Arrangement;
  onArrangement: (a: Arrangement) => void;
  page: PageStyle;
  pages: number;
  error: string;
}

export function PagesToolbar(p: PagesToolbarProps) {
  const { t } = useI18n();
  const mod = modifierKey();
  const paper = `${p.page.size}${p.page.landscape ? t('doc.label.landscapeSuffix') : ''}`;
  return (
    <div className={css.toolbar} data-testid="doc-toolbar">
      <div className={css.segment}>
        <button
          type="button"
          disabled={!p.canUndo}
          onClick={p.onUndo}
          title={t('doc.undo', { mod })}
          aria-label={t('doc.undo', { mod })}
          data-testid="doc-undo"
        >
          <Undo2 size={15} />
        </button>
        <button
          type="button"
          disabled={!p.canRedo}
          onClick={p.onRedo}
          title={t('doc.redo', { mod })}
          aria-label={t('doc.redo', { mod })}
          data-testid="doc-redo"
        >
          <Redo2 size={15} />
        </button>
      </div>
      <div className={css.segment} role="group">
        {ZOOMS.map((z) => (
          <button
            key={z}
            type="button"
            aria-pressed={p.zoom === z}
            onClick={() => p.onZoom(z)}
            data-testid={`doc-zoom-${z * 100}`}
          >
            {z * 100}%
          </button>
        ))}
      </div>
      <div className={css.segment} role="group">
        <button
          type="button"
          aria-pressed={p.arrangement === 'continuous'}
          title={t('doc.view.continuous.hint')}
          aria-label={t('doc.view.continuous.hint')}
          onClick={() => p.onArrangement('continuous')}
          data-testid="doc-view-continuous"
        >
          <ScrollText size={15} />
        </button>
        <button
          type="button"
          aria-pressed={p.arrangement === 'spread'}
          title={t('doc.view.spread.hint')}
          aria-label={t('doc.view.spread.hint')}
          onClick={() => p.onArrangement('spread')}
          data-testid="doc-view-spread"
        >
          <BookOpen size={15} />
        </button>
      </div>
      <span className={css.paper} title={t('doc.paper.hint')} data-testid="doc-paper">
        {paper}
      </span>
      <span className={css.pageCount} data-testid="doc-page-count" data-pages={p.pages}>
        {t('doc.pageCount', { n: p.pages })}
      </span>
      {p.error && (
        <span className={css.toolbarError} title={p.error} data-testid="doc-error">
          {p.error}
        </span>
      )}
    </div>
  );
}
