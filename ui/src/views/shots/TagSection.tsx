// The categories of one shot: every tag of the case as a chip (linked ones highlighted, the video's
// presets locked), toggled with `applyTags`; "＋" creates a tag and links it at once.
import { useRef, useState, useEffect } from 'react';
import { errorMessage } from '../../api/appError';
import type { Tag } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import { editGuard } from '../../shell/presentation';
import { applyTags, createTag, shotTagSet } from '../../stores/tagStore';
import { TagChip } from './TagChip';
import { TagDialog } from './TagDialog';
import { useTagState } from './useTagState';
import styles from './detail.module.css';

export const LOCKED_NOTICE_MS = 3200;

interface Props {
  shotId: number;
  lockedTagIds: readonly number[];
  presenting: boolean;
  onChanged: () => void;
  onError: (text: string) => void;
}

export function TagSection({ shotId, lockedTagIds, presenting, onChanged, onError }: Props) {
  const { t } = useI18n();
  const { tags } = useTagState();
  const [creating, setCreating] = useState(false);
  const [lockedShown, setLockedShown] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const linked = shotTagSet(shotId).tagIds;

  const toggle = async (tag: Tag) => {
    if (lockedTagIds.includes(tag.id)) {
      setLockedShown(true);
      clearTimeout(timer.current);
      timer.current = setTimeout(() => setLockedShown(false), LOCKED_NOTICE_MS);
      return;
    }
    if (editGuard() === 'blocked') return;
    const on = linked.includes(tag.id);
    try {
      await applyTags([shotId], on ? [] : [tag.id], on ? [tag.id] : []);
      onChanged();
    } catch (e) {
      onError(errorMessage(e));
    }
  };

  const create = async (name: string, nameLong: string) => {
    const tag = await createTag(name, nameLong);
    await applyTags([shotId], [tag.id], []);
    onChanged();
  };

  return (
    <section className={styles.section} data-testid="detail-tags">
      <div className={styles.head}>
        <span>{t('tag.editor.tags')}</span>
        <button
          type="button"
          className={styles.plus}
          title={t('tag.dlg.create')}
          aria-label={t('tag.dlg.create')}
          disabled={presenting}
          onClick={() => setCreating(true)}
        >
          ＋
        </button>
        <span className={styles.count}>{t('tag.editor.count', { count: linked.length })}</span>
      </div>
      {tags.length === 0 ? (
        <p className={styles.hint}>{t('tag.editor.empty')}</p>
      ) : (
        <div className={styles.chips}>
          {tags.map((tag, i) => (
            <TagChip
              key={tag.id}
              tag={tag}
              index={i}
              on={linked.includes(tag.id)}
              locked={lockedTagIds.includes(tag.id)}
              removable
              onClick={() => void toggle(tag)}
            />
          ))}
        </div>
      )}
      {lockedShown && (
        <p className={styles.hint} role="status">
          {t('player.tagbar.locked')}
        </p>
      )}
      {creating && <TagDialog title={t('tag.dlg.create')} onConfirm={create} onClose={() => setCreating(false)} />}
    </section>
  );
}
