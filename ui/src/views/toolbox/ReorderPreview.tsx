// The reorder tool's preview: a page of six pictures with two missing, before and after the rebuild.
import { useI18n } from '../../i18n/useI18n';
import ui from '../common/ui.module.css';
import css from './toolbox.module.css';

const BEFORE = [1, 2, 3, 4, 5, 6];
const MISSING = new Set([2, 4]);
const AFTER = [1, 3, 5, 6, 7, 8];

function Sketch({ label, cells, missing }: { label: string; cells: number[]; missing?: Set<number> }) {
  const { t } = useI18n();
  return (
    <figure className={css.sketchFigure}>
      <div className={css.sketch} data-testid="reorder-sketch">
        <div className={css.sketchHead}>{t('toolbox.preview.page')}</div>
        <div className={css.sketchGrid} style={{ gridTemplateColumns: 'repeat(3, 1fr)', padding: 12 }}>
          {cells.map((n) =>
            missing?.has(n) ? (
              <div key={n} className={`${css.sketchCell} ${css.missing}`} title={t('toolbox.preview.missing.cell')}>
                {t('toolbox.preview.missing')}
              </div>
            ) : (
              <div key={n} className={css.sketchCell}>
                <span className={css.sketchPicture} />
                <span className={`${css.sketchCaption} ${css.wraps}`} data-testid="sketch-caption">
                  {t('toolbox.preview.caption', { n })}
                </span>
              </div>
            ),
          )}
        </div>
      </div>
      <figcaption className={ui.hint}>{label}</figcaption>
    </figure>
  );
}

export function ReorderPreview() {
  const { t } = useI18n();
  return (
    <section className={`${ui.card} ${css.card} ${css.side}`}>
      <h3 className={css.cardTitle}>{t('toolbox.effect.title')}</h3>
      <p className={ui.hint}>{t('toolbox.reorder.effect.hint')}</p>
      <div className={css.sketches}>
        <Sketch label={t('toolbox.reorder.effect.before')} cells={BEFORE} missing={MISSING} />
        <Sketch label={t('toolbox.reorder.effect.after')} cells={AFTER} />
      </div>
    </section>
  );
}
