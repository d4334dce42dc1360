// The notes of a shot by purpose: one slot per purpose that has a note, with its time and body,
// edit and delete; new notes for evidence, cross-examination and private use. Saving follows
// `noteSaveAction`. In presentation mode private notes are neither shown nor counted and nothing
// can be changed.
import { useCallback, useEffect, useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import type { ShotNote } from '../../api/records';
import { formatStamp } from '../../format/time';
import { useI18n } from '../../i18n/useI18n';
import { noteSaveAction } from './noteSave';
import { SlotActions, SlotEditor } from './SlotEditor';
import styles from './detail.module.css';

export const NOTE_PURPOSES = ['evidence', 'cross', 'demo', 'internal'] as const;
export const ADDABLE_PURPOSES = ['evidence', 'cross', 'internal'] as const;
type Purpose = (typeof NOTE_PURPOSES)[number];

interface Props {
  shotId: number;
  presenting: boolean;
  onChanged: () => void;
  onError: (text: string) => void;
}

/** The notes shown: notes (not captions) of a known purpose, private ones left out while presenting. */
export function visibleNotes(notes: readonly ShotNote[], presenting: boolean): Map<Purpose, ShotNote> {
  const out = new Map<Purpose, ShotNote>();
  for (const note of notes) {
    if (note.kind === 'caption' || !(NOTE_PURPOSES as readonly string[]).includes(note.purpose)) continue;
    if (presenting && note.purpose === 'internal') continue;
    out.set(note.purpose as Purpose, note);
  }
  return out;
}

export function NotesSection({ shotId, presenting, onChanged, onError }: Props) {
  const { t } = useI18n();
  const [notes, setNotes] = useState<ShotNote[]>([]);
  const [editing, setEditing] = useState<Purpose | null>(null);
  const [adding, setAdding] = useState(false);

  const read = useCallback(() => api.shotNotesList(shotId).then(setNotes), [shotId]);
  useEffect(() => {
    setNotes([]);
    setEditing(null);
    setAdding(false);
    read().catch((e) => onError(errorMessage(e)));
  }, [read, onError]);

  const shown = visibleNotes(notes, presenting);

  const save = async (purpose: Purpose, text: string) => {
    const existing = shown.get(purpose);
    const action = noteSaveAction(text, existing);
    try {
      if (action.kind === 'delete') {
        await api.shotNoteDelete(action.noteId);
        setNotes((list) => list.filter((n) => n.id !== action.noteId));
      } else if (action.kind === 'upsert') {
        await api.shotNoteUpsert({
          ...(action.id !== undefined ? { id: action.id } : {}),
          shotId,
          body: action.body,
          purpose,
        });
        await read();
      }
      setEditing(null);
      if (action.kind !== 'nothing') onChanged();
    } catch (e) {
      onError(errorMessage(e));
    }
  };

  const remove = async (note: ShotNote) => {
    try {
      await api.shotNoteDelete(note.id);
      setNotes((list) => list.filter((n) => n.id !== note.id));
      onChanged();
    } catch (e) {
      onError(errorMessage(e));
    }
  };

  const allUsed = ADDABLE_PURPOSES.every((p) => shown.has(p));
  const free = ADDABLE_PURPOSES.filter((p) => !shown.has(p) && editing !== p);
  const purposes = NOTE_PURPOSES.filter((p) => shown.has(p) || editing === p);

  return (
    <section className={styles.section} data-testid="detail-notes">
      <div className={styles.head}>
        <span>{t('tag.editor.notes')}</span>
        <span className={styles.count}>{t('tag.editor.notes.count', { count: shown.size })}</span>
      </div>
      {purposes.map((purpose) => {
        const note = shown.get(purpose);
        return (
          <div className={styles.slot} key={purpose} data-purpose={purpose}>
            <div className={styles.slotHead}>
              <span title={t(`note.purpose.${purpose}.hint`)}>{t(`note.purpose.${purpose}`)}</span>
              {note && editing !== purpose && (
                <SlotActions
                  presenting={presenting}
                  canDelete
                  onEdit={() => setEditing(purpose)}
                  onDelete={() => void remove(note)}
                />
              )}
            </div>
            {editing === purpose ? (
              <SlotEditor
                initial={note?.body ?? ''}
                placeholder={t(`note.purpose.${purpose}.hint`)}
                allowEmpty={!!note}
                onSave={(text) => save(purpose, text)}
                onCancel={() => setEditing(null)}
              />
            ) : (
              note && (
                <>
                  <span className={styles.noteTime}>
                    {formatStamp(note.updatedMs || note.createdMs, undefined, 'datetimeSec')}
                  </span>
                  <p className={styles.slotText}>{note.body}</p>
                </>
              )
            )}
          </div>
        );
      })}
      {!presenting &&
        (adding && free.length > 0 ? (
          <div className={styles.purposeChoice}>
            {free.map((p) => (
              <button
                key={p}
                type="button"
                title={t(`note.purpose.${p}.hint`)}
                onClick={() => {
                  setEditing(p);
                  setAdding(false);
                }}
              >
                {t(`note.purpose.${p}`)}
              </button>
            ))}
            <button type="button" className={styles.link} onClick={() => setAdding(false)}>
              {t('dialog.cancel')}
            </button>
          </div>
        ) : (
          <button
            type="button"
            className={styles.addButton}
            disabled={free.length === 0}
            onClick={() => setAdding(true)}
            data-action="note-add"
          >
            {allUsed ? t('tag.editor.notes.allUsed') : t('tag.editor.notes.add')}
          </button>
        ))}
    </section>
  );
}
