// The name of a new image set; confirming picks the images (unless they were dropped) and adds them.
import { useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import { Modal } from '../../common/Modal';
import ui from '../../common/ui.module.css';
import { addImageSet } from './addMaterial';
import type { Notify } from '../../common/Notices';
import { pickImages } from './pickFiles';

export function ImageSetDialog({
  dropped,
  onClose,
  notify,
}: {
  dropped: string[];
  onClose: () => void;
  notify: Notify;
}) {
  const { t, lang } = useI18n();
  const [name, setName] = useState('');
  const [busy, setBusy] = useState(false);
  const confirm = async () => {
    setBusy(true);
    const images = dropped.length > 0 ? dropped : await pickImages().catch(() => []);
    if (images.length > 0) await addImageSet(name, images, lang, notify);
    setBusy(false);
    onClose();
  };
  return (
    <Modal
      title={t('project_settings.add.images.title')}
      onClose={onClose}
      width={460}
      testId="image-set-dialog"
      footer={
        <>
          <button type="button" className={ui.btn} onClick={onClose}>
            {t('dialog.cancel')}
          </button>
          <button
            type="button"
            className={`${ui.btn} ${ui.primary}`}
            disabled={busy}
            onClick={() => void confirm()}
            data-testid="image-set-confirm"
          >
            {dropped.length > 0
              ? t('project_settings.add.images.confirm.dropped', { n: dropped.length })
              : t('project_settings.add.images.confirm')}
          </button>
        </>
      }
    >
      <label className={ui.field}>
        <span className={ui.label}>{t('project_settings.add.images.name.label')}</span>
        <input
          className={ui.input}
          value={name}
          autoFocus
          placeholder={t('project_settings.add.images.name.placeholder')}
          onChange={(e) => setName(e.target.value)}
          onKeyDown={(e) => e.key === 'Enter' && !e.nativeEvent.isComposing && !busy && void confirm()}
        />
      </label>
    </Modal>
  );
}
