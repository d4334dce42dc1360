// One cell of the strip: number, star, the annotated thumbnail (for a placeholder its written
// thumbnail, else the full picture; a grey box while no thumbnail exists), the time, up to three
// tag pills, and seek and delete buttons.
import { Crosshair, Star, Trash2 } from 'lucide-react';
import type { CSSProperties } from 'react';
import type { Tag } from '../../../../api/records';
import type { AnnotationItem } from '../../../../annotations/items';
import { useI18n } from '../../../../i18n/useI18n';
import { shotTagSet } from '../../../../stores/tagStore';
import { AnnotatedThumb } from '../../../shots/AnnotatedThumb';
import { TagGlyph } from '../../../shots/TagGlyph';
import { entryTimeLabel, type StripEntry } from './stripEntries';
import styles from './strip.module.css';

interface Props {
  entry: StripEntry;
  index: number;
  imageSet: boolean;
  focused: boolean;
  selected: boolean;
  items: AnnotationItem[];
  tags: Tag[];
  presenting: boolean;
  style: CSSProperties;
  onSelect: () => void;
  onSeek: () => void;
  onOpen: () => void;
  onDelete: () => void;
  onThumbFailed: () => void;
}

export function StripCell(p: Props) {
  const { t } = useI18n();
  const { entry } = p;
  const placeholder = entry.id < 0;
  // A shot still being stored shows its written thumbnail, else its picture.
  const src = placeholder ? (entry.thumbUrl ?? entry.imageUrl) : entry.thumbUrl;
  const linked = placeholder ? [] : shotTagSet(entry.id).tagIds;
  const pills = linked
    .map((id) => p.tags.find((tag) => tag.id === id))
    .filter((tag): tag is Tag => !!tag)
    .slice(0, 3);
  return (
    <div
      className={`${styles.cell} ${p.focused ? styles.cellFocus : ''} ${p.selected ? styles.cellSelected : ''} ${placeholder ? styles.cellPending : ''}`}
      style={p.style}
      onClick={p.onSelect}
      onDoubleClick={p.onOpen}
      data-shot-id={entry.id}
      data-testid="strip-cell"
      title={entry.name}
    >
      <div className={styles.cellPicture}>
        {src ? (
          <AnnotatedThumb
            src={src}
            items={p.items}
            className={styles.cellThumb}
            onError={placeholder ? undefined : p.onThumbFailed}
          />
        ) : (
          <div className={styles.noThumb} />
        )}
        <span className={styles.cellNumber}>{p.index + 1}</span>
        {entry.featured ? (
          <Star className={styles.cellStar} size={14} fill="currentColor" aria-label={t('player.markbar.featured')} />
        ) : null}
      </div>
      <div className={styles.cellFoot}>
        <span className={styles.cellTime}>{entryTimeLabel(entry, p.index, p.imageSet)}</span>
        <span className={styles.pills}>
          {pills.map((tag) => (
            <span key={tag.id} className={styles.pill} title={tag.nameLong || tag.name}>
              <TagGlyph tag={tag} size={10} />
              {tag.name}
            </span>
          ))}
        </span>
        <button
          type="button"
          className={styles.cellButton}
          title={t('player.strip.seek')}
          aria-label={t('player.strip.seek')}
          onClick={(e) => {
            e.stopPropagation();
            p.onSeek();
          }}
        >
          <Crosshair size={13} />
        </button>
        {!placeholder && (
          <button
            type="button"
            className={styles.cellButton}
            title={t('player.strip.delete')}
            aria-label={t('player.strip.delete')}
            disabled={p.presenting}
            data-action="strip-delete"
            onClick={(e) => {
              e.stopPropagation();
              p.onDelete();
            }}
          >
            <Trash2 size={13} />
          </button>
        )}
      </div>
    </div>
  );
}
