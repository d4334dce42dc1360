// The dialog of a finished document that waits in a temporary file: Cancel leaves it to the tool,
// which removes the file; "Save to…" asks for a place (proposed in the remembered output folder)
// and has the tool put the document there. A cancelled save dialog or a failed placing keeps this
// dialog open and the document waiting; the failure shows in the dialog.
import { useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import { useI18n } from '../../i18n/useI18n';
import { Modal } from '../common/Modal';
import { rememberOutputOf, saveDocxAs } from './toolboxIo';
import { outputStamp } from './toolboxLogic';
import ui from '../common/ui.module.css';

export function ResultDialog({
  title,
  message,
  baseName,
  place,
  onCancel,
  onSaved,
  testId,
}: {
  title: string;
  message: string;
  /** The proposed file name before its stamp ("合并文档"). */
  baseName: string;
  /** Puts the document at the chosen path; rejects with the text to show. */
  place: (out: string) => Promise<void>;
  onCancel: () => void;
  onSaved: (out: string) => void;
  testId: string;
}) {
  const { t } = useI18n();
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState('');

  const saveTo = async () => {
    setSaving(true);
    setError('');
    try {
      const out = await saveDocxAs(`${await api.getDefaultOutputDir()}/${baseName}${outputStamp()}.docx`);
      if (!out) return;
      await place(out);
      rememberOutputOf(out);
      onSaved(out);
    } catch (e) {
      setError(e instanceof PlaceFailure ? e.message : errorMessage(e));
    } finally {
      setSaving(false);
    }
  };

  return (
    <Modal
      title={title}
      testId={testId}
      width={460}
      footer={
        <>
          <button type="button" className={ui.btn} disabled={saving} onClick={onCancel} data-action="cancel">
            {t('toolbox.action.cancel')}
          </button>
          <button
            type="button"
            className={`${ui.btn} ${ui.primary}`}
            disabled={saving}
            onClick={() => void saveTo()}
            data-action="save"
          >
            {t('toolbox.action.save.to')}
          </button>
        </>
      }
    >
      <p>{message}</p>
      {error && (
        <p className={`${ui.notice} ${ui.noticeErr}`} role="alert" data-testid="dialog-error">
          {error}
        </p>
      )}
    </Modal>
  );
}

/** A failure to place the document, with the text the dialog shows as it is. */
export class PlaceFailure extends Error {}
