// The caption of a shot: read when the shot changes (none = empty), shown with edit and delete;
// saved with `shot_caption_set` (the core trims and deletes an empty caption), then "saved" for 1.5 s.
// Delete empties the text and opens the editor; cancel restores the stored text.
import { useEffect, useRef, useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import { useI18n } from '../../i18n/useI18n';
import { SlotActions, SlotEditor } from './SlotEditor';
import styles from './detail.module.css';

export const SAVED_MS = 1500;

interface Props {
  shotId: number;
  presenting: boolean;
  onChanged: () => void;
  onError: (text: string) => void;
}

export function CaptionSection({ shotId, presenting, onChanged, onError }: Props) {
  const { t } = useI18n();
  const [stored, setStored] = useState('');
  const [editing, setEditing] = useState<{ initial: string } | null>(null);
  const [saved, setSaved] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  useEffect(() => {
    let live = true;
    setStored('');
    setEditing(null);
    api.shotCaptionGet(shotId).then(
      (note) => live && setStored(note?.body ?? ''),
      (e) => live && onError(errorMessage(e)),
    );
    return () => {
      live = false;
    };
  }, [shotId, onError]);

  const save = async (text: string) => {
    try {
      await api.shotCaptionSet(shotId, text);
      setStored(text.trim());
      setEditing(null);
      setSaved(true);
      clearTimeout(timer.current);
      timer.current = setTimeout(() => setSaved(false), SAVED_MS);
      onChanged();
    } catch (e) {
      onError(errorMessage(e));
    }
  };

  return (
    <section className={styles.section} data-testid="detail-caption">
      <div className={styles.head}>
        <span>{t('tag.editor.caption')}</span>
        {saved && <span className={styles.saved}>{t('settings.saved')}</span>}
        {!editing && stored && (
          <SlotActions
            presenting={presenting}
            canDelete
            onEdit={() => setEditing({ initial: stored })}
            onDelete={() => setEditing({ initial: '' })}
          />
        )}
      </div>
      <p className={styles.hint}>{t('tag.editor.caption.appended')}</p>
      {editing ? (
        <SlotEditor
          initial={editing.initial}
          placeholder={t('tag.editor.caption.ph')}
          onSave={save}
          onCancel={() => setEditing(null)}
        />
      ) : stored ? (
        <p className={styles.slotText}>{stored}</p>
      ) : (
        !presenting && (
          <button type="button" className={styles.addButton} onClick={() => setEditing({ initial: '' })}>
            {t('tag.editor.caption.add')}
          </button>
        )
      )}
    </section>
  );
}
