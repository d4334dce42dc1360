// The global inspector's layout group: paper, orientation, the grids for wide and tall images,
// mixed grids, image order, margins, body size, picture fill, table width and the preview of the
// automatic grids.
import { PAPER_SIZES, type DocModel } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import type { InspectorProps } from '../doc/editorContract';
import { CheckField, Pair, SelectField, SliderField, TextField } from './fields';
import {
  isLayoutDefault,
  parseMarginText,
  resetLayout,
  setAllMargins,
  setBodySize,
  setGridFill,
  setImageSort,
  setLandscape,
  setMixedLayout,
  setPaper,
  setTablePadding,
} from './globalEdits';
import { GridPreview } from './GridPreview';
import { Group } from './Group';
import { choices, PAPER_KEYS, SORT_KEYS } from './options';
import { OrientationGrid } from './OrientationGrid';
import { Stepper } from './Stepper';
import ui from '../../common/ui.module.css';
import css from './inspector.module.css';

const BODY_SIZE = { min: 8, max: 16, step: 0.5 };
const clampTo = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

export function LayoutGroup({ book, edit }: { book: DocModel; edit: InspectorProps['edit'] }) {
  const { t } = useI18n();
  const { page, options } = book;
  return (
    <Group
      title={t('doc.group.layout')}
      canReset={!isLayoutDefault(book)}
      onReset={() => edit(resetLayout)}
      testId="insp-layout"
    >
      <Pair wide>
        <SelectField
          label={t('doc.field.paper')}
          value={page.size}
          options={choices(PAPER_KEYS, t, PAPER_SIZES)}
          onChange={(size) => edit((b) => setPaper(b, size))}
          testId="insp-paper"
        />
        <SelectField
          label={t('doc.field.orientation')}
          value={page.landscape ? 'landscape' : 'portrait'}
          options={[
            { value: 'portrait', label: t('doc.orient.portrait') },
            { value: 'landscape', label: t('doc.orient.landscape') },
          ]}
          onChange={(v) => edit((b) => setLandscape(b, v === 'landscape'))}
          testId="insp-orientation"
        />
      </Pair>
      <OrientationGrid book={book} edit={edit} orientation="landscape" />
      <OrientationGrid book={book} edit={edit} orientation="portrait" />
      <CheckField
        label={t('doc.grid.mixed')}
        checked={options.mixedLayout}
        onChange={(on) => edit((b) => setMixedLayout(b, on))}
        testId="insp-mixed"
      />
      <SelectField
        label={t('doc.field.imageOrder')}
        value={options.imageSort}
        options={choices(SORT_KEYS, t)}
        onChange={(sort) => edit((b) => setImageSort(b, sort))}
        testId="insp-sort"
      />
      <div className={ui.field}>
        <span className={ui.label}>{t('doc.field.margin')}</span>
        <div className={css.marginRow}>
          <TextField
            label={t('doc.field.margin')}
            value={String(page.margin.top)}
            onCommit={(text) => edit((b) => setAllMargins(b, parseMarginText(text)))}
            bare
            testId="insp-margin"
          />
          <SliderField
            label={t('doc.field.margin')}
            value={clampTo(page.margin.top, 20, 72)}
            min={20}
            max={72}
            onCommit={(v) => edit((b) => setAllMargins(b, v))}
            bare
            testId="insp-margin-slider"
          />
        </div>
      </div>
      <Stepper
        label={t('doc.field.bodySize')}
        value={page.font.size}
        bounds={BODY_SIZE}
        onChange={(v) => v !== undefined && edit((b) => setBodySize(b, v))}
        testId="insp-body-size"
      />
      <Pair>
        <SliderField
          label={t('doc.field.gridFill')}
          value={options.gridFillPct}
          min={50}
          max={100}
          onCommit={(v) => edit((b) => setGridFill(b, v))}
          testId="insp-grid-fill"
        />
        <SliderField
          label={t('doc.field.tablePadding')}
          value={options.summary.fill}
          min={80}
          max={100}
          onCommit={(v) => edit((b) => setTablePadding(b, v))}
          testId="insp-table-fill"
        />
      </Pair>
      <GridPreview book={book} />
    </Group>
  );
}
