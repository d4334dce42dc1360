// The import panel: copy the case folder into the library, or move it there.
import { Copy, FolderInput } from 'lucide-react';
import { useI18n } from '../../i18n/useI18n';
import { Modal } from '../common/Modal';
import ui from '../common/ui.module.css';
import css from './library.module.css';

export function ImportDialog(props: { onChoose: (mode: 'copy' | 'move') => void; onCancel: () => void }) {
  const { t } = useI18n();
  const option = (mode: 'copy' | 'move', Icon: typeof Copy) => (
    <button
      type="button"
      className={css.importChoice}
      onClick={() => props.onChoose(mode)}
      data-testid={`import-${mode}`}
    >
      <Icon size={20} />
      <span>
        <span className={css.choiceTitle}>{t(`cases.import.${mode}`)}</span>
        <span className={css.choiceHint}>{t(`cases.import.${mode}.hint`)}</span>
      </span>
    </button>
  );
  return (
    <Modal
      title={t('cases.import.title')}
      lead={t('cases.import.message2')}
      onClose={props.onCancel}
      footer={
        <button type="button" className={ui.btn} onClick={props.onCancel}>
          {t('cases.cancel')}
        </button>
      }
    >
      <div className={css.importChoices}>
        {option('copy', Copy)}
        {option('move', FolderInput)}
      </div>
    </Modal>
  );
}
