// The blank-page block: how many pages and a note.
import type { BlankBlock } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import { fieldSetter, type BlockFieldsProps } from './blockProps';
import { Hint, TextField } from './fields';
import { Stepper } from './Stepper';

const PAGES = { min: 1, max: 100, step: 1 };

export function BlankFields(props: BlockFieldsProps<BlankBlock>) {
  const { t } = useI18n();
  const set = fieldSetter(props);
  const { block } = props;
  return (
    <>
      <Stepper
        label={t('doc.f.pages')}
        value={block.pages}
        bounds={PAGES}
        onChange={(v) => v !== undefined && set('pages')(v)}
        testId="insp-blank-pages"
      />
      <TextField label={t('doc.f.note')} value={block.note} onCommit={set('note')} testId="insp-blank-note" />
      <Hint>{t('doc.hint.blank')}</Hint>
    </>
  );
}
