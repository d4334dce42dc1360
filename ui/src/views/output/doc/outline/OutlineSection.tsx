// One section of the outline: its head (label, page count, eye toggle, "+ blank page"), a row per
// block (kind, summary, move up / down, remove) and, under a feature block, a row per figure.
import { ArrowDown, ArrowUp, Eye, EyeOff, Star, Trash2 } from 'lucide-react';
import type { DocSection } from '../../../../book';
import { useI18n } from '../../../../i18n/useI18n';
import type { EditorSelection, EditorShot } from '../editorContract';
import { withoutExtension } from '../layoutInputs';
import css from '../docEditor.module.css';
import { blockInactive, blockSummary, KIND_LABEL, type SummaryContext } from './blockSummary';
import type { LayoutNote } from '../../../../book';

export interface OutlineActions {
  selectSection: (sectionId: string) => void;
  selectBlock: (blockId: string) => void;
  selectFigure: (blockId: string, shotId: number) => void;
  toggleSection: (sectionId: string) => void;
  addBlank: (sectionId: string) => void;
  move: (blockId: string, dir: -1 | 1) => void;
  remove: (blockId: string) => void;
}

export interface OutlineSectionProps {
  section: DocSection;
  index: number;
  pages: number;
  selection: EditorSelection;
  summary: SummaryContext;
  notes: readonly LayoutNote[];
  shotById: ReadonlyMap<number, EditorShot>;
  readOnly: boolean;
  actions: OutlineActions;
}

const stop = (fn: () => void) => (e: React.MouseEvent) => {
  e.stopPropagation();
  fn();
};

export function OutlineSection(props: OutlineSectionProps) {
  const { section, index, pages, selection, summary, notes, shotById, readOnly, actions } = props;
  const { t } = useI18n();
  const off = section.exportEnabled === false;
  return (
    <div
      className={css.outlineSection}
      data-testid="doc-outline-section"
      data-section-id={section.id}
      data-off={off ? '1' : '0'}
    >
      <div
        className={css.sectionHead}
        data-selected={selection.sectionId === section.id ? '1' : '0'}
        onClick={stop(() => actions.selectSection(section.id))}
        data-testid="doc-section-head"
      >
        <span className={css.sectionLabel}>
          {index === 0 ? t('doc.sec.front') : t('doc.sec.chapter', { n: index })}
        </span>
        <span className={css.sectionPages}>{t('doc.section.pages', { n: pages })}</span>
        <button
          type="button"
          className={css.iconBtn}
          disabled={readOnly}
          title={off ? t('doc.eye.showSection') : t('doc.eye.hideSection')}
          aria-label={off ? t('doc.eye.showSection') : t('doc.eye.hideSection')}
          onClick={stop(() => actions.toggleSection(section.id))}
          data-testid="doc-section-eye"
        >
          {off ? <EyeOff size={14} /> : <Eye size={14} />}
        </button>
        <button
          type="button"
          className={css.linkBtn}
          disabled={readOnly}
          onClick={stop(() => actions.addBlank(section.id))}
          data-testid="doc-section-blank"
        >
          {t('doc.add.blank')}
        </button>
      </div>
      {section.blocks.map((block, i) => {
        const inactive = blockInactive(block, summary.doc, notes);
        const selected = selection.blockId === block.id && !selection.figure;
        return (
          <div key={block.id}>
            <div
              className={css.blockRow}
              data-selected={selected ? '1' : '0'}
              data-inactive={inactive ? '1' : '0'}
              data-block-id={block.id}
              data-kind={block.kind}
              title={inactive ? t('doc.block.inactive.hint') : undefined}
              onClick={stop(() => actions.selectBlock(block.id))}
              data-testid="doc-outline-block"
            >
              <span className={css.blockKind}>{t(KIND_LABEL[block.kind])}</span>
              <span className={css.blockSummary} data-testid="doc-block-summary">
                {blockSummary(block, summary)}
                {inactive ? t('doc.block.inactive.suffix') : ''}
              </span>
              <span className={css.rowTools}>
                <button
                  type="button"
                  className={css.iconBtn}
                  disabled={readOnly || i === 0}
                  aria-label={t('doc.moveUp')}
                  title={t('doc.moveUp')}
                  onClick={stop(() => actions.move(block.id, -1))}
                  data-testid="doc-block-up"
                >
                  <ArrowUp size={13} />
                </button>
                <button
                  type="button"
                  className={css.iconBtn}
                  disabled={readOnly || i === section.blocks.length - 1}
                  aria-label={t('doc.moveDown')}
                  title={t('doc.moveDown')}
                  onClick={stop(() => actions.move(block.id, 1))}
                  data-testid="doc-block-down"
                >
                  <ArrowDown size={13} />
                </button>
                <button
                  type="button"
                  className={css.iconBtn}
                  disabled={readOnly}
                  aria-label={t('doc.remove')}
                  title={t('doc.remove')}
                  onClick={stop(() => actions.remove(block.id))}
                  data-testid="doc-block-remove"
                >
                  <Trash2 size={13} />
                </button>
              </span>
            </div>
            {block.kind === 'feature' &&
              block.refs.map((ref) => {
                const shot = shotById.get(ref.shotId);
                const on = selection.figure?.blockId === block.id && selection.figure.shotId === ref.shotId;
                return (
                  <div
                    key={ref.shotId}
                    className={`${css.blockRow} ${css.figureRow}`}
                    data-selected={on ? '1' : '0'}
                    data-shot-id={ref.shotId}
                    onClick={stop(() => actions.selectFigure(block.id, ref.shotId))}
                    data-testid="doc-outline-figure"
                  >
                    <span className={css.blockKind}>{t('doc.blockkind.image')}</span>
                    <span className={css.blockSummary}>{shot ? withoutExtension(shot.name) : `#${ref.shotId}`}</span>
                    {shot?.featured && <Star size={12} className={css.star} aria-hidden="true" />}
                  </div>
                );
              })}
          </div>
        );
      })}
    </div>
  );
}
