// The cover block: title, subtitle, organisation, author and date.
import type { CoverBlock } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import { fieldSetter, type BlockFieldsProps } from './blockProps';
import { Hint, TextField } from './fields';

export function CoverFields(props: BlockFieldsProps<CoverBlock>) {
  const { t } = useI18n();
  const set = fieldSetter(props);
  const { block } = props;
  return (
    <>
      <TextField label={t('doc.f.title')} value={block.title} onCommit={set('title')} testId="insp-cover-title" />
      <TextField
        label={t('doc.f.subtitle')}
        value={block.subtitle}
        placeholder={t('doc.ph.subtitle')}
        onCommit={set('subtitle')}
        testId="insp-cover-subtitle"
      />
      <TextField label={t('doc.f.org')} value={block.org} onCommit={set('org')} testId="insp-cover-org" />
      <TextField label={t('doc.f.author')} value={block.author} onCommit={set('author')} testId="insp-cover-author" />
      <TextField
        label={t('doc.f.date')}
        value={block.date}
        placeholder={t('doc.f.date.auto')}
        onCommit={set('date')}
        testId="insp-cover-date"
      />
      <Hint>{t('doc.hint.cover')}</Hint>
    </>
  );
}
