// The case notes: filters by type, the editor for a new or an edited note, and the list (its
// height can be dragged). A note being edited is saved when the dashboard is left or the window
// closes.
import { Plus } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import type { CaseNote } from '../../../api/records';
import { useI18n } from '../../../i18n/useI18n';
import { useWindowFlush } from '../../../platform/useWindowFlush';
import { readSettings } from '../../../settings/settings';
import { currentCaseInfo, deleteCaseNote, saveCaseNote } from '../../../stores/caseStore';
import { ChoiceDialog } from '../../common/ChoiceDialog';
import ui from '../../common/ui.module.css';
import { formatStamp } from '../../../format/time';
import { noteFilters, noteType, type NoteType } from './dashboard';
import css from './dashboard.module.css';
import { NoteEditor, type NoteDraft } from './NoteEditor';
import { NoteTypeIcon } from './NoteTypeIcon';
import { NoteItem } from './NoteItem';
import notesCss from './notes.module.css';

function defaultAuthor(): string {
  return currentCaseInfo()?.lawyer?.trim() || readSettings().lawyer || '';
}

/** Stores a note draft; an empty text is refused. Edits keep the note's creation time. */
function storeDraft(d: NoteDraft): boolean {
  const content = d.content.trim();
  if (!content) return false;
  const note: Partial<CaseNote> = {
    id: d.id,
    type: d.type,
    noteDate: d.noteDate,
    author: d.author.trim(),
    content,
    updatedMs: 0,
  };
  if (d.type === 'todo') note.done = d.done;
  if (d.id === 0) note.createdMs = 0;
  saveCaseNote(note);
  return true;
}

export function NotesCard({ notes, readOnly }: { notes: CaseNote[]; readOnly: boolean }) {
  const { t } = useI18n();
  const [filter, setFilter] = useState<NoteType | 'all'>('all');
  const [draft, setDraft] = useState<NoteDraft | null>(null);
  const [error, setError] = useState('');
  const [deleting, setDeleting] = useState<CaseNote | null>(null);
  const latestDraft = useRef(draft);
  latestDraft.current = draft;

  useEffect(
    () => () => {
      if (latestDraft.current && currentCaseInfo()) storeDraft(latestDraft.current);
    },
    [],
  );

  useWindowFlush(() => {
    if (latestDraft.current && currentCaseInfo() && storeDraft(latestDraft.current)) setDraft(null);
  });

  const shown = filter === 'all' ? notes : notes.filter((n) => noteType(n) === filter);
  const edit = (n: CaseNote) => {
    setError('');
    setDraft({
      id: n.id,
      type: noteType(n),
      done: n.done === true,
      noteDate: String(n.noteDate ?? ''),
      author: String(n.author ?? ''),
      content: String(n.content ?? ''),
    });
  };
  const save = () => {
    if (!draft) return;
    if (!storeDraft(draft)) return setError(t('case_settings.notes.empty.content'));
    setDraft(null);
  };

  return (
    <section className={`${ui.card} ${notesCss.card}`} data-testid="notes">
      <div className={css.cardHead}>
        <h3>{t('case_settings.notes.title')}</h3>
        <span className={ui.spacer} />
        <button
          type="button"
          className={`${ui.btn} ${ui.small}`}
          disabled={readOnly || draft !== null}
          onClick={() => {
            setError('');
            setDraft({
              id: 0,
              type: 'todo',
              done: false,
              noteDate: formatStamp(Date.now(), undefined, 'date'),
              author: defaultAuthor(),
              content: '',
            });
          }}
          data-testid="note-add"
        >
          <Plus size={14} />
          {t('case_settings.notes.add')}
        </button>
      </div>
      {notes.length > 0 && (
        <div className={notesCss.filters} role="group">
          {noteFilters(notes).map((f) => (
            <button
              key={f.type}
              type="button"
              className={notesCss.filter}
              aria-pressed={filter === f.type}
              onClick={() => setFilter(f.type)}
            >
              {f.type !== 'all' && <NoteTypeIcon type={f.type} size={13} />}
              {t(f.type === 'all' ? 'case_settings.notes.all' : `case_settings.notes.type.${f.type}`)}
              <span className={notesCss.count}>{f.count}</span>
            </button>
          ))}
        </div>
      )}
      {draft && (
        <NoteEditor draft={draft} error={error} onChange={setDraft} onSave={save} onCancel={() => setDraft(null)} />
      )}
      <div className={notesCss.list}>
        {shown.length === 0 ? (
          <div className={notesCss.empty}>
            {t(notes.length === 0 ? 'case_settings.notes.none' : 'case_settings.notes.empty')}
          </div>
        ) : (
          shown.map((n) => (
            <NoteItem
              key={n.id}
              note={n}
              readOnly={readOnly}
              onToggleDone={() => saveCaseNote({ id: n.id, type: noteType(n), done: n.done !== true })}
              onEdit={() => edit(n)}
              onDelete={() => setDeleting(n)}
            />
          ))
        )}
      </div>
      {deleting && (
        <ChoiceDialog
          title={t('case_settings.notes.delete.title')}
          message={t('case_settings.notes.delete.confirm')}
          onCancel={() => setDeleting(null)}
          choices={[
            { text: t('case_settings.notes.cancel'), onClick: () => setDeleting(null) },
            {
              text: t('case_settings.notes.delete'),
              kind: 'danger',
              onClick: () => {
                deleteCaseNote(deleting.id);
                setDeleting(null);
              },
            },
          ]}
        />
      )}
    </section>
  );
}
