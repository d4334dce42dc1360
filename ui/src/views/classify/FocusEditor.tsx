// Purpose and note of a key image: shown as typed, sent with `shot_set_focus` 600 ms after the last
// change (each change restarts the wait); the list takes the values once the core answered.
import { useEffect, useRef, useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import type { Shot } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import styles from './classify.module.css';

export const FOCUS_DELAY_MS = 600;

interface Props {
  shot: Shot;
  presenting: boolean;
  onPatch: (id: number, patch: Partial<Shot>) => void;
  onError: (text: string) => void;
}

export function FocusEditor({ shot, presenting, onPatch, onError }: Props) {
  const { t } = useI18n();
  const [purpose, setPurpose] = useState(shot.focusPurpose ?? '');
  const [note, setNote] = useState(shot.focusNote ?? '');
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const change = (nextPurpose: string, nextNote: string) => {
    setPurpose(nextPurpose);
    setNote(nextNote);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => {
      api
        .shotSetFocus(shot.id, nextPurpose, nextNote)
        .then(() => onPatch(shot.id, { focusPurpose: nextPurpose, focusNote: nextNote }))
        .catch((e) => onError(errorMessage(e)));
    }, FOCUS_DELAY_MS);
  };

  return (
    <div className={styles.focus}>
      <label>
        <span>{t('cls.detail.focus.purpose')}</span>
        <textarea rows={2} value={purpose} disabled={presenting} placeholder={t('cls.detail.focus.purpose.ph')} onChange={(e) => change(e.target.value, note)} />
      </label>
      <label>
        <span>{t('cls.detail.focus.note')}</span>
        <textarea rows={3} value={note} disabled={presenting} placeholder={t('cls.detail.focus.note.ph')} onChange={(e) => change(purpose, e.target.value)} />
      </label>
    </div>
  );
}
