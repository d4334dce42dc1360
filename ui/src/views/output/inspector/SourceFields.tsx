// The exhibit-source block: title, the video and image tables with their columns, the table
// font size and the pages the block takes. Table settings go into the block's own summary.
import { normalizeSummary } from '../../../book';
import type { SourceBlock, SummaryOptions } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import { pagesOfBlock } from './blockContext';
import { setSourceSummary } from './blockEdits';
import { fieldSetter, type BlockFieldsProps } from './blockProps';
import { CheckField, Pair, TextField } from './fields';
import css from './inspector.module.css';
import { Stepper } from './Stepper';

const FONT = { min: 5, max: 12, step: 0.5 };
const PAGES = { min: 1, max: 20, step: 1 };

type Column = keyof Pick<
  SummaryOptions,
  'showVideoTrust' | 'showVideoSha' | 'showDuration' | 'showImageTrust' | 'showImageSha' | 'showDimension'
>;

const VIDEO_COLUMNS: [Column, string][] = [
  ['showVideoTrust', 'doc.src.trust'],
  ['showVideoSha', 'doc.src.sha'],
  ['showDuration', 'doc.src.duration'],
];
const IMAGE_COLUMNS: [Column, string][] = [
  ['showImageTrust', 'doc.src.trust'],
  ['showImageSha', 'doc.src.sha'],
  ['showDimension', 'doc.src.dimension'],
];

export function SourceFields(props: BlockFieldsProps<SourceBlock>) {
  const { t } = useI18n();
  const { book, block, layout, edit } = props;
  const set = fieldSetter(props);
  const summary = block.summary ? normalizeSummary(block.summary) : book.options.summary;
  const setSummary = (fields: Record<string, unknown>) => edit((b) => setSourceSummary(b, block.id, fields));
  const table = (on: boolean, flag: 'showVideos' | 'showImages', label: string, columns: [Column, string][]) => (
    <div className={css.subgroup}>
      <CheckField label={t(label)} checked={on} onChange={set(flag)} testId={`insp-source-${flag}`} />
      <div className={css.indented}>
        {columns.map(([column, key]) => (
          <CheckField
            key={column}
            label={t(key)}
            checked={summary[column]}
            disabled={!on}
            onChange={(v) => setSummary({ [column]: v })}
            testId={`insp-source-${column}`}
          />
        ))}
      </div>
    </div>
  );
  return (
    <>
      <TextField
        label={t('doc.f.title')}
        value={block.title}
        placeholder={t('doc.bt.source')}
        onCommit={set('title')}
        testId="insp-source-title"
      />
      {table(block.showVideos, 'showVideos', 'doc.src.videos', VIDEO_COLUMNS)}
      {table(block.showImages, 'showImages', 'doc.src.images', IMAGE_COLUMNS)}
      <Pair>
        <Stepper
          label={t('doc.summary.fontSize')}
          value={summary.fontSize}
          bounds={FONT}
          placeholder={t('doc.summary.fontSize.auto')}
          onChange={(fontSize) => setSummary({ fontSize })}
          testId="insp-source-font"
        />
        <Stepper
          label={t('doc.summary.actualPages')}
          value={summary.actualPages ?? (pagesOfBlock(layout, block.id) || undefined)}
          bounds={PAGES}
          onChange={(actualPages) => setSummary({ actualPages })}
          testId="insp-source-pages"
        />
      </Pair>
    </>
  );
}
