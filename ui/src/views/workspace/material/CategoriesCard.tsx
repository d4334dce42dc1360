// The case's categories, which are also the document's chapters and the videos' presets: a table
// in order (number, glyph and short name, long name, usage), edited in place, moved one place up
// or down, deleted after an inline question, and a row that creates a new one.
import { ArrowDown, ArrowUp, Pencil, Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { api } from '../../../api/commands';
import { errorMessage } from '../../../api/appError';
import { ignoreFailure } from '../../../api/ignoreFailure';
import type { Tag } from '../../../api/records';
import { emitPageEvent, PAGE_EVENTS } from '../../../events/pageEvents';
import { useI18n } from '../../../i18n/useI18n';
import { openCaseDir } from '../../../stores/caseStore';
import { tagNameProblem } from '../../../stores/tagLook';
import { createTag, deleteTag, loadTags, updateTag } from '../../../stores/tagStore';
import { TagGlyph } from '../../shots/TagGlyph';
import ui from '../../common/ui.module.css';
import { moveTo } from './videoOrder';
import css from './material.module.css';

interface Props {
  tags: Tag[];
  presenting: boolean;
  onTags: (tags: Tag[]) => void;
  onDeleted: (tagId: number) => void;
}

const usage = (tag: Tag) => tag.shotCount ?? 0;

export function CategoriesCard({ tags, presenting, onTags, onDeleted }: Props) {
  const { t } = useI18n();
  const [editing, setEditing] = useState<number | null>(null);
  const [draft, setDraft] = useState({ name: '', long: '' });
  const [asking, setAsking] = useState<number | null>(null);
  const [fresh, setFresh] = useState({ name: '', long: '' });
  const [message, setMessage] = useState('');

  const fail = (key: string, e: unknown) => setMessage(t(key, { detail: errorMessage(e) }));
  const problem = (name: string, long: string) => {
    const key = tagNameProblem(name, long);
    if (key) setMessage(t(key));
    return key !== null;
  };

  const save = async (tag: Tag) => {
    const name = draft.name.trim();
    const long = draft.long.trim();
    if (problem(name, long)) return;
    setEditing(null);
    try {
      await updateTag(tag.id, { name, nameLong: long || name });
      setMessage('');
      onTags(tags.map((x) => (x.id === tag.id ? { ...x, name, nameLong: long || name } : x)));
    } catch (e) {
      fail('project_settings.preset.save.failed', e);
    }
  };

  const move = async (index: number, delta: number) => {
    const next = moveTo(tags, index, index + delta);
    onTags(next);
    try {
      onTags(await api.tagReorder(next.map((x) => x.id)));
      await ignoreFailure(loadTags(openCaseDir(), true), 'the reply already holds the new order');
    } catch (e) {
      fail('project_settings.preset.save.failed', e);
    }
  };

  const remove = async (tag: Tag) => {
    setAsking(null);
    try {
      await deleteTag(tag.id);
      emitPageEvent(PAGE_EVENTS.shots);
      onTags(tags.filter((x) => x.id !== tag.id));
      onDeleted(tag.id);
      setMessage('');
    } catch (e) {
      fail('project_settings.preset.delete.failed', e);
    }
  };

  const create = async () => {
    const name = fresh.name.trim();
    const long = fresh.long.trim();
    if (problem(name, long)) return;
    try {
      const tag = await createTag(name, long || name);
      onTags([...tags.filter((x) => x.id !== tag.id), { ...tag, shotCount: 0 }]);
      setFresh({ name: '', long: '' });
      setMessage('');
    } catch (e) {
      fail('project_settings.preset.create.failed', e);
    }
  };

  const keys = (onEnter: () => void, onEscape?: () => void) => (e: React.KeyboardEvent) => {
    if (e.key === 'Enter' && !e.nativeEvent.isComposing) onEnter();
    else if (e.key === 'Escape') onEscape?.();
  };

  return (
    <section className={`${ui.card} ${css.catCard}`} data-testid="categories">
      <header className={css.cardHead}>
        <div>
          <h2 className={css.cardTitle}>{t('project_settings.preset.title')}</h2>
          <p className={ui.hint}>{t('project_settings.preset.hint')}</p>
        </div>
      </header>
      {tags.length === 0 && <p className={`${ui.hint} ${css.catEmpty}`}>{t('project_settings.preset.empty')}</p>}
      <ol className={css.catList}>
        {tags.map((tag, i) => (
          <li key={tag.id} className={css.catRow} data-testid="category-row">
            <span className={css.catNo}>{i + 1}</span>
            {editing === tag.id ? (
              <>
                <input
                  className={`${ui.input} ${css.catShort}`}
                  value={draft.name}
                  autoFocus
                  onChange={(e) => setDraft({ ...draft, name: e.target.value })}
                  onKeyDown={keys(
                    () => void save(tag),
                    () => setEditing(null),
                  )}
                  aria-label={t('project_settings.preset.name.short')}
                />
                <input
                  className={`${ui.input} ${css.catLong}`}
                  value={draft.long}
                  onChange={(e) => setDraft({ ...draft, long: e.target.value })}
                  onKeyDown={keys(
                    () => void save(tag),
                    () => setEditing(null),
                  )}
                  aria-label={t('project_settings.preset.name.long')}
                />
              </>
            ) : (
              <>
                <span className={`${css.catShort} ${css.catName}`}>
                  <TagGlyph tag={tag} />
                  <span className={ui.ellipsis}>{tag.name}</span>
                </span>
                <span className={`${css.catLong} ${ui.ellipsis}`} title={tag.nameLong || tag.name}>
                  {tag.nameLong || tag.name}
                </span>
              </>
            )}
            <span
              className={css.catUsage}
              title={t('project_settings.preset.usage', { n: usage(tag) })}
              data-testid="category-usage"
            >
              {usage(tag)}
            </span>
            {asking === tag.id ? (
              <span className={css.catAsk}>
                {t('project_settings.preset.delete.confirm')}
                <button
                  type="button"
                  className={`${ui.btn} ${ui.small} ${ui.danger}`}
                  onClick={() => void remove(tag)}
                  data-testid="category-delete-yes"
                >
                  {t('project_settings.yes')}
                </button>
                <button type="button" className={`${ui.btn} ${ui.small}`} onClick={() => setAsking(null)}>
                  {t('project_settings.no')}
                </button>
              </span>
            ) : (
              <span className={css.catActions}>
                <button
                  type="button"
                  className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
                  disabled={presenting || i === 0}
                  aria-label={t('project_settings.preset.up')}
                  title={t('project_settings.preset.up')}
                  onClick={() => void move(i, -1)}
                >
                  <ArrowUp size={14} />
                </button>
                <button
                  type="button"
                  className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
                  disabled={presenting || i === tags.length - 1}
                  aria-label={t('project_settings.preset.down')}
                  title={t('project_settings.preset.down')}
                  onClick={() => void move(i, 1)}
                >
                  <ArrowDown size={14} />
                </button>
                <button
                  type="button"
                  className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
                  disabled={presenting}
                  aria-label={t('project_settings.preset.edit')}
                  title={t('project_settings.preset.edit')}
                  onClick={() => {
                    setDraft({ name: tag.name, long: tag.nameLong && tag.nameLong !== tag.name ? tag.nameLong : '' });
                    setEditing(tag.id);
                  }}
                >
                  <Pencil size={14} />
                </button>
                <button
                  type="button"
                  className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
                  disabled={presenting}
                  aria-label={t('project_settings.preset.delete')}
                  title={t('project_settings.preset.delete')}
                  onClick={() => setAsking(tag.id)}
                >
                  <Trash2 size={14} />
                </button>
              </span>
            )}
          </li>
        ))}
      </ol>
      <div className={css.catNew}>
        <input
          className={`${ui.input} ${css.catShort}`}
          value={fresh.name}
          placeholder={t('project_settings.preset.name.short')}
          disabled={presenting}
          onChange={(e) => setFresh({ ...fresh, name: e.target.value })}
          onKeyDown={keys(() => void create())}
          data-testid="category-new-name"
        />
        <input
          className={`${ui.input} ${css.catLong}`}
          value={fresh.long}
          placeholder={t('project_settings.preset.name.long')}
          disabled={presenting}
          onChange={(e) => setFresh({ ...fresh, long: e.target.value })}
          onKeyDown={keys(() => void create())}
        />
        <button
          type="button"
          className={`${ui.btn} ${ui.small}`}
          disabled={presenting || !fresh.name.trim()}
          onClick={() => void create()}
          data-testid="category-create"
        >
          <Plus size={14} />
          {t('project_settings.preset.create')}
        </button>
      </div>
      {message && (
        <p className={ui.error} role="alert" data-testid="categories-message">
          {message}
        </p>
      )}
    </section>
  );
}
