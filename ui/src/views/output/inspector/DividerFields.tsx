// The divider block: a line or a page break.
import type { DividerBlock } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import { fieldSetter, type BlockFieldsProps } from './blockProps';
import { SelectField } from './fields';

export function DividerFields(props: BlockFieldsProps<DividerBlock>) {
  const { t } = useI18n();
  const set = fieldSetter(props);
  return (
    <SelectField
      label={t('doc.f.dividerType')}
      value={props.block.style}
      options={[
        { value: 'line', label: t('doc.bt.dividerLine') },
        { value: 'page', label: t('doc.bt.dividerPage') },
      ]}
      onChange={set('style')}
      testId="insp-divider-style"
    />
  );
}
