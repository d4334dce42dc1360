// A text slot being edited: a text area with save and cancel. Save is disabled while `allowEmpty` is
// false and the text is blank. A changed text that could be saved is saved when the window closes.
import { useState } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { useWindowFlush } from '../../platform/useWindowFlush';
import styles from './detail.module.css';

interface Props {
  initial: string;
  placeholder: string;
  rows?: number;
  allowEmpty?: boolean;
  onSave: (text: string) => void | Promise<void>;
  onCancel: () => void;
}

export function SlotEditor({ initial, placeholder, rows = 3, allowEmpty = true, onSave, onCancel }: Props) {
  const { t } = useI18n();
  const [text, setText] = useState(initial);
  const savable = allowEmpty || text.trim() !== '';
  useWindowFlush(() => (text !== initial && savable ? onSave(text) : undefined));
  return (
    <div className={styles.slotEditor}>
      <textarea
        autoFocus
        rows={rows}
        value={text}
        placeholder={placeholder}
        onChange={(e) => setText(e.target.value)}
      />
      <div className={styles.slotButtons}>
        <button type="button" onClick={onCancel}>
          {t('dialog.cancel')}
        </button>
        <button type="button" className={styles.primary} disabled={!savable} onClick={() => void onSave(text)}>
          {t('tag.editor.save')}
        </button>
      </div>
    </div>
  );
}

/** Edit and delete buttons of a shown slot (none while presenting; delete only when not empty). */
export function SlotActions({
  presenting,
  canDelete,
  onEdit,
  onDelete,
}: {
  presenting: boolean;
  canDelete: boolean;
  onEdit: () => void;
  onDelete: () => void;
}) {
  const { t } = useI18n();
  if (presenting) return null;
  return (
    <span className={styles.slotActions}>
      <button type="button" className={styles.link} onClick={onEdit}>
        {t('tag.editor.edit')}
      </button>
      {canDelete && (
        <button type="button" className={`${styles.link} ${styles.danger}`} onClick={onDelete}>
          {t('tag.editor.delete')}
        </button>
      )}
    </span>
  );
}
