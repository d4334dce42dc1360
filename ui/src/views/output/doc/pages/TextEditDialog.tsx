// The text dialog of a heading or text block, opened by a double click on the page: confirmed only
// when the trimmed text is not empty.
import { useState } from 'react';
import { useI18n } from '../../../../i18n/useI18n';
import { Modal } from '../../../common/Modal';
import ui from '../../../common/ui.module.css';

export interface TextEditDialogProps {
  initial: string;
  onDone: (text: string | null) => void;
}

export function TextEditDialog({ initial, onDone }: TextEditDialogProps) {
  const { t } = useI18n();
  const [text, setText] = useState(initial);
  const empty = text.trim() === '';
  return (
    <Modal
      title={t('doc.editText')}
      onClose={() => onDone(null)}
      width={520}
      testId="doc-text-dialog"
      footer={
        <>
          <button type="button" className={ui.btn} onClick={() => onDone(null)}>
            {t('dialog.cancel')}
          </button>
          <button
            type="button"
            className={`${ui.btn} ${ui.primary}`}
            disabled={empty}
            onClick={() => onDone(text)}
            data-testid="doc-text-ok"
          >
            {t('prompt.confirm')}
          </button>
        </>
      }
    >
      <textarea
        className={ui.textarea}
        rows={6}
        value={text}
        autoFocus
        onChange={(e) => setText(e.target.value)}
        data-testid="doc-text-input"
      />
    </Modal>
  );
}
