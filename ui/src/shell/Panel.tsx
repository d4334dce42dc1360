// A modal panel of the frame (about, contact, help): its content and a close button; Escape and a
// click outside close it too.
import type { ReactNode } from 'react';
import { useI18n } from '../i18n/useI18n';
import { Modal } from '../views/common/Modal';
import ui from '../views/common/ui.module.css';

export function Panel({ title, onClose, children }: { title: string; onClose: () => void; children: ReactNode }) {
  const { t } = useI18n();
  return (
    <Modal
      title={title}
      onClose={onClose}
      closeButton={false}
      footer={
        <button type="button" className={ui.btn} onClick={onClose}>
          {t('app.close')}
        </button>
      }
    >
      {children}
    </Modal>
  );
}
