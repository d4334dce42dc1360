// The notes-index block: title and what it includes.
import type { NotesIndexBlock } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import { fieldSetter, type BlockFieldsProps } from './blockProps';
import { CheckField, Hint, TextField } from './fields';

export function NotesIndexFields(props: BlockFieldsProps<NotesIndexBlock>) {
  const { t } = useI18n();
  const set = fieldSetter(props);
  const { block } = props;
  return (
    <>
      <TextField label={t('doc.f.title')} value={block.title} onCommit={set('title')} testId="insp-notes-title" />
      <CheckField
        label={t('doc.f.includeCaptions')}
        checked={block.includeCaptions}
        onChange={set('includeCaptions')}
        testId="insp-notes-captions"
      />
      <CheckField
        label={t('doc.f.includeNotes')}
        checked={block.includeNotes}
        onChange={set('includeNotes')}
        testId="insp-notes-notes"
      />
      <Hint>{t('doc.hint.notes')}</Hint>
    </>
  );
}
