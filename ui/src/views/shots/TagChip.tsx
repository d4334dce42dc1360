// One tag as a chip: glyph, key label and short name; highlighted when on, a lock when locked and,
// when removable, a cross. The tooltip names the long name and the shortcut key.
import { Lock, X } from 'lucide-react';
import type { Tag } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import { TagGlyph } from './TagGlyph';
import { tagKeyLabel } from './tagKeys';
import styles from './detail.module.css';

interface Props {
  tag: Tag;
  index: number;
  on: boolean;
  locked?: boolean;
  removable?: boolean;
  disabled?: boolean;
  onClick: () => void;
}

export function TagChip({ tag, index, on, locked, removable, disabled, onClick }: Props) {
  const { t } = useI18n();
  const title = [tag.nameLong || tag.name, tag.shortcut ? t('tag.editor.shortcut', { n: tag.shortcut }) : '']
    .filter(Boolean)
    .join(' · ');
  return (
    <button
      type="button"
      className={`${styles.chip} ${on ? styles.chipOn : ''} ${locked ? styles.chipLocked : ''}`}
      aria-pressed={on}
      title={title}
      disabled={disabled}
      onClick={onClick}
      data-tag-id={tag.id}
    >
      <TagGlyph tag={tag} />
      <kbd className={styles.key}>{tagKeyLabel(tag, index)}</kbd>
      <span className={styles.chipName}>{tag.name}</span>
      {locked && <Lock size={11} aria-hidden="true" />}
      {removable && on && !locked && <X size={11} aria-hidden="true" className={styles.chipRemove} />}
    </button>
  );
}
