// The new-case prompt: a name, pre-filled; Enter confirms unless an input method is composing.
import { useState } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { Modal } from '../common/Modal';
import ui from '../common/ui.module.css';

export function NewCaseDialog(props: { defaultName: string; onConfirm: (name: string) => void; onCancel: () => void }) {
  const { t } = useI18n();
  const [name, setName] = useState(props.defaultName);
  const usable = name.trim() !== '';
  const confirm = () => usable && props.onConfirm(name.trim());
  return (
    <Modal
      title={t('cases.create.title')}
      onClose={props.onCancel}
      testId="new-case-dialog"
      footer={
        <>
          <button type="button" className={ui.btn} onClick={props.onCancel}>
            {t('cases.cancel')}
          </button>
          <button
            type="button"
            className={`${ui.btn} ${ui.primary}`}
            disabled={!usable}
            onClick={confirm}
            data-testid="new-case-confirm"
          >
            {t('cases.create.confirm')}
          </button>
        </>
      }
    >
      <label className={ui.field}>
        <span className={ui.hint}>{t('cases.create.message')}</span>
        <input
          className={ui.input}
          value={name}
          autoFocus
          onFocus={(e) => e.currentTarget.select()}
          onChange={(e) => setName(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === 'Enter' && !e.nativeEvent.isComposing) {
              e.preventDefault();
              confirm();
            }
          }}
          data-testid="new-case-name"
        />
      </label>
    </Modal>
  );
}
