// The image-grid block: columns and rows as the grid uses them now (a change keeps them by
// hand), the picture fill (likewise), captions and the number of screenshots.
import type { GridBlock } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import { fillOf, gridOf } from './blockContext';
import { setGridAxis, setGridFillPct } from './blockEdits';
import { fieldSetter, type BlockFieldsProps } from './blockProps';
import { CheckField, Hint, Pair, SliderField } from './fields';
import { Stepper } from './Stepper';

const AXIS = { min: 1, max: 10, step: 1 };

export function GridFields(props: BlockFieldsProps<GridBlock>) {
  const { t } = useI18n();
  const { book, section, block, layout, edit } = props;
  const shown = gridOf(book, { section, block }, layout);
  const set = fieldSetter(props);
  const axis = (name: 'cols' | 'rows') => (
    <Stepper
      label={t(name === 'cols' ? 'doc.grid.cols' : 'doc.grid.rows')}
      value={shown[name]}
      bounds={AXIS}
      onChange={(v) => edit((b) => setGridAxis(b, block.id, shown, name, v))}
      testId={`insp-block-grid-${name}`}
    />
  );
  return (
    <>
      <Pair>
        {axis('cols')}
        {axis('rows')}
      </Pair>
      <SliderField
        label={t('doc.field.gridFill')}
        value={fillOf(book, block)}
        min={50}
        max={100}
        onCommit={(v) => edit((b) => setGridFillPct(b, block.id, v))}
        testId="insp-block-grid-fill"
      />
      <CheckField
        label={t('doc.f.captions')}
        checked={block.showCaption}
        onChange={set('showCaption')}
        testId="insp-block-grid-captions"
      />
      <Hint>{t('doc.hint.gridCount', { n: block.shotRefs.length })}</Hint>
    </>
  );
}
