// The outline pane ("Document structure"): show all / hide all and refresh in its header, the
// sections with their blocks, and "＋ Add…" with heading, blank page and text. A click on empty
// space opens the global inspector.
import { Eye, RefreshCw } from 'lucide-react';
import { useMemo, useState } from 'react';
import { sectionPageStyle, type DocLayout, type DocModel, type ImageInfo, type LayoutNote } from '../../../../book';
import { useI18n } from '../../../../i18n/useI18n';
import type { EditorSelection, EditorShot } from '../editorContract';
import css from '../docEditor.module.css';
import type { AddKind } from './outlineOps';
import { OutlineSection, type OutlineActions } from './OutlineSection';

export interface OutlineProps {
  book: DocModel;
  layout: DocLayout | null;
  selection: EditorSelection;
  images: Readonly<Record<number, ImageInfo>>;
  notes: readonly LayoutNote[];
  shots: readonly EditorShot[];
  language: string;
  readOnly: boolean;
  actions: OutlineActions & {
    toggleAll: () => void;
    refresh: () => void;
    add: (kind: AddKind) => void;
    global: () => void;
    pointerDown: () => void;
  };
}

const ADD_KINDS: Array<[AddKind, string]> = [
  ['heading', 'doc.bt.heading'],
  ['blank', 'doc.bt.blank'],
  ['text', 'doc.bt.text'],
];

export function Outline({ book, layout, selection, images, notes, shots, language, readOnly, actions }: OutlineProps) {
  const { t } = useI18n();
  const [menu, setMenu] = useState(false);
  const pagesOf = useMemo(() => new Map(layout?.sections.map((s) => [s.id, s.pageCount]) ?? []), [layout]);
  const shotById = useMemo(() => new Map(shots.map((s) => [s.id, s])), [shots]);
  return (
    <aside
      className={css.outline}
      data-testid="doc-outline"
      onMouseDown={actions.pointerDown}
      onClick={() => {
        setMenu(false);
        actions.global();
      }}
    >
      <div className={css.paneHead}>
        <h3 className={css.paneTitle}>{t('doc.blocks')}</h3>
        <button
          type="button"
          className={css.iconBtn}
          disabled={readOnly}
          title={t('doc.eye.toggleAll')}
          aria-label={t('doc.eye.toggleAll')}
          onClick={(e) => {
            e.stopPropagation();
            actions.toggleAll();
          }}
          data-testid="doc-eye-all"
        >
          <Eye size={15} />
        </button>
        <button
          type="button"
          className={css.iconBtn}
          title={t('doc.btn.refresh')}
          aria-label={t('doc.btn.refresh')}
          onClick={(e) => {
            e.stopPropagation();
            actions.refresh();
          }}
          data-testid="doc-refresh"
        >
          <RefreshCw size={14} />
        </button>
      </div>
      <div className={css.outlineBody}>
        {book.sections.map((section, i) => (
          <OutlineSection
            key={section.id}
            section={section}
            index={i}
            pages={pagesOf.get(section.id) ?? 0}
            selection={selection}
            summary={{ doc: book, page: sectionPageStyle(book, section), images, language }}
            notes={notes}
            shotById={shotById}
            readOnly={readOnly}
            actions={actions}
          />
        ))}
        <div className={css.addWrap} onClick={(e) => e.stopPropagation()}>
          <button
            type="button"
            className={css.addBtn}
            disabled={readOnly}
            aria-expanded={menu}
            onClick={() => setMenu(!menu)}
            data-testid="doc-add"
          >
            {t('doc.add.block')}
          </button>
          {menu && (
            <div className={css.addMenu} role="menu">
              {ADD_KINDS.map(([kind, key]) => (
                <button
                  key={kind}
                  type="button"
                  role="menuitem"
                  onClick={() => {
                    setMenu(false);
                    actions.add(kind);
                  }}
                  data-testid={`doc-add-${kind}`}
                >
                  {t(key)}
                </button>
              ))}
            </div>
          )}
        </div>
      </div>
    </aside>
  );
}
