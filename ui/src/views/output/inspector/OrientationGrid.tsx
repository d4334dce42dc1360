// The book's grid for wide or for tall images: the automatic-size box and the rows and columns
// steppers.
import { gridSizeFor, type DocModel } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import type { InspectorProps } from '../doc/editorContract';
import { CheckField, Pair } from './fields';
import { isGridDefault, setGridDefault, setOrientationGrid, type Orientation } from './globalEdits';
import css from './inspector.module.css';
import { Stepper } from './Stepper';

const AXIS_BOUNDS = { min: 1, max: 10, step: 1 };

export function OrientationGrid({
  book,
  edit,
  orientation,
}: {
  book: DocModel;
  edit: InspectorProps['edit'];
  orientation: Orientation;
}) {
  const { t } = useI18n();
  const size = gridSizeFor(book.page, book.options.orientationLayout, orientation === 'portrait');
  const id = `insp-grid-${orientation}`;
  return (
    <div className={css.subgroup} data-testid={id}>
      <div className={css.subHead}>
        <span className={css.subTitle}>
          {t(orientation === 'landscape' ? 'doc.grid.landscape' : 'doc.grid.portrait')}
        </span>
        <CheckField
          label={t('doc.grid.default')}
          checked={isGridDefault(book, orientation)}
          onChange={(on) => edit((b) => setGridDefault(b, orientation, on))}
          testId={`${id}-default`}
        />
      </div>
      <Pair>
        <Stepper
          label={t('doc.grid.rows')}
          value={size.rows}
          bounds={AXIS_BOUNDS}
          onChange={(v) => edit((b) => setOrientationGrid(b, orientation, 'rows', v))}
          testId={`${id}-rows`}
        />
        <Stepper
          label={t('doc.grid.cols')}
          value={size.cols}
          bounds={AXIS_BOUNDS}
          onChange={(v) => edit((b) => setOrientationGrid(b, orientation, 'cols', v))}
          testId={`${id}-cols`}
        />
      </Pair>
    </div>
  );
}
