// The contents block: title, page numbers and leaders.
import type { TocBlock } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import { fieldSetter, type BlockFieldsProps } from './blockProps';
import { CheckField, Hint, TextField } from './fields';

export function TocFields(props: BlockFieldsProps<TocBlock>) {
  const { t } = useI18n();
  const set = fieldSetter(props);
  const { block } = props;
  return (
    <>
      <TextField label={t('doc.f.title')} value={block.title} onCommit={set('title')} testId="insp-toc-title" />
      <CheckField
        label={t('doc.f.sharePageNo')}
        checked={block.showPageNo}
        onChange={set('showPageNo')}
        testId="insp-toc-page-no"
      />
      <CheckField label={t('doc.f.leader')} checked={block.leader} onChange={set('leader')} testId="insp-toc-leader" />
      <Hint>{t('doc.hint.toc')}</Hint>
    </>
  );
}
