// The editor of one case note: type (new notes only), date, author and the details.
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import { NOTE_TYPES, type NoteType } from './dashboard';
import css from './notes.module.css';

export interface NoteDraft {
  id: number;
  type: NoteType;
  done: boolean;
  noteDate: string;
  author: string;
  content: string;
}

export function NoteEditor(props: {
  draft: NoteDraft;
  onChange: (d: NoteDraft) => void;
  onSave: () => void;
  onCancel: () => void;
  error: string;
}) {
  const { t } = useI18n();
  const d = props.draft;
  const set = (patch: Partial<NoteDraft>) => props.onChange({ ...d, ...patch });
  return (
    <div className={css.editor} data-testid="note-editor">
      <div className={css.editorRow}>
        {d.id === 0 && (
          <label className={ui.field}>
            <span className={ui.label}>{t('case_settings.notes.type')}</span>
            <select className={ui.select} value={d.type} onChange={(e) => set({ type: e.target.value as NoteType })}>
              {NOTE_TYPES.map((type) => (
                <option key={type} value={type}>
                  {t(`case_settings.notes.type.${type}`)}
                </option>
              ))}
            </select>
          </label>
        )}
        <label className={ui.field}>
          <span className={ui.label}>{t('case_settings.notes.date')}</span>
          <input
            className={ui.input}
            type="date"
            value={d.noteDate}
            onChange={(e) => set({ noteDate: e.target.value })}
          />
        </label>
        <label className={ui.field}>
          <span className={ui.label}>{t('case_settings.notes.author')}</span>
          <input className={ui.input} value={d.author} onChange={(e) => set({ author: e.target.value })} />
        </label>
      </div>
      <textarea
        className={ui.textarea}
        value={d.content}
        autoFocus
        placeholder={t('case_settings.notes.placeholder')}
        aria-label={t('case_settings.notes.content')}
        onChange={(e) => set({ content: e.target.value })}
        data-testid="note-content"
      />
      {props.error && (
        <div className={ui.error} role="alert">
          {props.error}
        </div>
      )}
      <div className={css.editorFoot}>
        <button type="button" className={`${ui.btn} ${ui.small}`} onClick={props.onCancel}>
          {t('case_settings.notes.cancel')}
        </button>
        <button
          type="button"
          className={`${ui.btn} ${ui.small} ${ui.primary}`}
          onClick={props.onSave}
          data-testid="note-save"
        >
          {t('case_settings.notes.save')}
        </button>
      </div>
    </div>
  );
}
