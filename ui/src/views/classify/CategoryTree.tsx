// The category tree: all shots, untagged shots and every tag with its glyph and count. New and
// edit open the tag dialog; right-clicking a tag asks and deletes it (the shots stay).
import { Pencil, Plus } from 'lucide-react';
import { useMemo, useState } from 'react';
import { errorMessage } from '../../api/appError';
import type { Shot, Tag } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import { editGuard } from '../../shell/presentation';
import { nextTagColor } from '../../stores/tagLook';
import { createTag, deleteTag, updateTag } from '../../stores/tagStore';
import { ConfirmDialog } from '../common/ConfirmDialog';
import { TagDialog } from '../shots/TagDialog';
import { TagGlyph } from '../shots/TagGlyph';
import { treeCounts, type TreeChoice } from './classifyModel';
import styles from './classify.module.css';

interface Props {
  shots: Shot[];
  tags: Tag[];
  tagsOf: (id: number) => readonly number[];
  choice: TreeChoice;
  presenting: boolean;
  onChoose: (choice: TreeChoice) => void;
  onError: (text: string) => void;
}

type Editing = { kind: 'new' } | { kind: 'edit'; tag: Tag } | null;

export function CategoryTree({ shots, tags, tagsOf, choice, presenting, onChoose, onError }: Props) {
  const { t } = useI18n();
  const [editing, setEditing] = useState<Editing>(null);
  const [deleting, setDeleting] = useState<Tag | null>(null);
  const counts = useMemo(() => treeCounts(shots, tagsOf), [shots, tagsOf]);

  const remove = (tag: Tag) => {
    if (editGuard() !== 'blocked') setDeleting(tag);
  };
  const confirmRemove = async (tag: Tag) => {
    setDeleting(null);
    try {
      await deleteTag(tag.id);
      if (choice.kind === 'tag' && choice.id === tag.id) onChoose({ kind: 'all' });
    } catch (e) {
      onError(errorMessage(e));
    }
  };

  const item = (key: string, label: string, count: number, active: boolean, pickIt: () => void, tag?: Tag) => (
    <div
      key={key}
      className={`${styles.treeItem} ${active ? styles.chosen : ''}`}
      role="button"
      tabIndex={0}
      aria-pressed={active}
      data-tree={key}
      title={tag?.nameLong || label}
      onClick={pickIt}
      onKeyDown={(e) => (e.key === 'Enter' || e.key === ' ') && pickIt()}
      onContextMenu={(e) => {
        if (!tag) return;
        e.preventDefault();
        remove(tag);
      }}
    >
      {key !== 'all' && key !== 'untagged' ? <TagGlyph tag={tag} /> : <span className={styles.treeSpacer} />}
      <span className={styles.treeName}>{label}</span>
      <span className={styles.treeCount}>{count}</span>
      {tag && (
        <button
          type="button"
          className={styles.treeEdit}
          aria-label={t('cls.tree.edit')}
          title={t('cls.tree.edit')}
          onClick={(e) => {
            e.stopPropagation();
            if (editGuard() === 'ok') setEditing({ kind: 'edit', tag });
          }}
        >
          <Pencil size={12} />
        </button>
      )}
    </div>
  );

  return (
    <div className={styles.block} data-testid="classify-tree">
      <div className={styles.blockHead}>
        <span>{t('cls.tree.title')}</span>
        <button
          type="button"
          className={styles.linkButton}
          disabled={presenting}
          onClick={() => setEditing({ kind: 'new' })}
          data-action="new-tag"
        >
          <Plus size={12} />
          {t('cls.tree.new')}
        </button>
      </div>
      <div className={styles.blockBody}>
        {item('all', t('cls.tree.all'), counts.all, choice.kind === 'all', () => onChoose({ kind: 'all' }))}
        {item('untagged', t('cls.tree.untagged'), counts.untagged, choice.kind === 'untagged', () =>
          onChoose({ kind: 'untagged' }),
        )}
        {tags.map((tag) =>
          item(
            `tag-${tag.id}`,
            tag.name,
            counts.byTag.get(tag.id) ?? 0,
            choice.kind === 'tag' && choice.id === tag.id,
            () => onChoose({ kind: 'tag', id: tag.id }),
            tag,
          ),
        )}
        {tags.length === 0 && <p className={styles.hint}>{t('cls.tree.empty')}</p>}
      </div>
      {deleting && (
        <ConfirmDialog
          title={t('cls.tree.delete.confirm', { name: deleting.name, count: counts.byTag.get(deleting.id) ?? 0 })}
          message={null}
          onConfirm={() => void confirmRemove(deleting)}
          onCancel={() => setDeleting(null)}
        />
      )}
      {editing && (
        <TagDialog
          title={t(editing.kind === 'new' ? 'tag.dlg.create' : 'tag.dlg.edit')}
          initial={
            editing.kind === 'edit' ? { name: editing.tag.name, nameLong: editing.tag.nameLong ?? '' } : undefined
          }
          onConfirm={async (name, nameLong) => {
            if (editing.kind === 'new') await createTag(name, nameLong, nextTagColor(tags));
            else await updateTag(editing.tag.id, { name, nameLong });
          }}
          onClose={() => setEditing(null)}
        />
      )}
    </div>
  );
}
