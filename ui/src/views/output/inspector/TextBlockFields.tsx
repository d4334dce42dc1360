// Heading and text blocks: the text, committed when the area loses the focus and changed; a
// text block also has its alignment.
import type { HeadingBlock, TextAlign, TextBlock } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import { setBlockFields } from './blockEdits';
import { fieldSetter, type BlockFieldsProps } from './blockProps';
import { SelectField, TextField } from './fields';

const ALIGNS: TextAlign[] = ['left', 'center', 'right'];

export function TextBlockFields(props: BlockFieldsProps<HeadingBlock | TextBlock>) {
  const { t } = useI18n();
  const { block } = props;
  const set = fieldSetter(props);
  return (
    <>
      <TextField label={t('doc.f.text')} value={block.text} onCommit={set('text')} multiline testId="insp-text" />
      {block.kind === 'text' && (
        <SelectField
          label={t('doc.f.align')}
          value={block.align}
          options={ALIGNS.map((value) => ({ value, label: t(`doc.align.${value}`) }))}
          onChange={(align) => props.edit((b) => setBlockFields(b, block.id, { align }))}
          testId="insp-text-align"
        />
      )}
    </>
  );
}
