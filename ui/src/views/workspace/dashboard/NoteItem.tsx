// One listed case note: type, date (with "due" for an open to-do), author, details, and for
// saved notes the done box (to-dos), edit and delete.
import { Pencil, Trash2 } from 'lucide-react';
import type { CaseNote } from '../../../api/records';
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import { noteType } from './dashboard';
import { NoteTypeIcon } from './NoteTypeIcon';
import css from './notes.module.css';

export function NoteItem(props: {
  note: CaseNote;
  readOnly: boolean;
  onToggleDone: () => void;
  onEdit: () => void;
  onDelete: () => void;
}) {
  const { t } = useI18n();
  const n = props.note;
  const type = noteType(n);
  const todo = type === 'todo';
  const done = todo && n.done === true;
  const pending = !(n.id > 0);
  const blockedTitle = pending ? t('case_settings.notes.pending.id') : undefined;
  const date = n.noteDate || t('case_settings.notes.no.date');
  const author = n.author.trim() ? n.author : '—';
  return (
    <div className={css.item} data-testid="note" data-note-type={type}>
      <span className={css.icon} aria-hidden="true">
        <NoteTypeIcon type={type} />
      </span>
      <div className={css.body}>
        <div className={css.meta}>
          <span className={`${ui.chip} ${ui.chipMuted}`}>{t(`case_settings.notes.type.${type}`)}</span>
          <span>
            {date}
            {todo && !done && <span className={css.due}>{t('case_settings.notes.due')}</span>}
          </span>
          <span>{t('case_settings.notes.author.line', { author })}</span>
        </div>
        <div className={`${css.content} ${done ? css.doneText : ''}`}>{String(n.content ?? '')}</div>
      </div>
      {!props.readOnly && (
        <div className={css.actions}>
          {todo && (
            <label className={css.check} title={blockedTitle}>
              <input type="checkbox" checked={done} disabled={pending} onChange={props.onToggleDone} />
              {t('case_settings.notes.done')}
            </label>
          )}
          <button
            type="button"
            className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
            disabled={pending}
            title={blockedTitle ?? t('case_settings.notes.edit')}
            aria-label={t('case_settings.notes.edit')}
            onClick={props.onEdit}
          >
            <Pencil size={14} />
          </button>
          <button
            type="button"
            className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
            disabled={pending}
            title={blockedTitle ?? t('case_settings.notes.delete')}
            aria-label={t('case_settings.notes.delete')}
            onClick={props.onDelete}
          >
            <Trash2 size={14} />
          </button>
        </div>
      )}
    </div>
  );
}
