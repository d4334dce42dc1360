// One card of the grid: the annotated thumbnail with a check box, the annotation badge and the
// key-image star, up to three tag glyphs, the name and a delete button. A click selects, a
// double-click opens the viewer.
import { PenLine, Star, Trash2 } from 'lucide-react';
import { useState } from 'react';
import type { Shot, Tag } from '../../api/records';
import type { AnnotationItem } from '../../annotations/items';
import { useI18n } from '../../i18n/useI18n';
import { AnnotatedThumb } from '../shots/AnnotatedThumb';
import { TagGlyph } from '../shots/TagGlyph';
import type { ShotActions } from './ShotBrowser';
import styles from './classify.module.css';

interface Props {
  shot: Shot;
  width: number;
  thumbHeight: number;
  items: AnnotationItem[];
  tags: Tag[];
  videoName: string;
  selected: boolean;
  actions: ShotActions;
}

export function ShotCard({ shot, width, thumbHeight, items, tags, videoName, selected, actions }: Props) {
  const { t } = useI18n();
  const [broken, setBroken] = useState(false);
  const src = actions.src(shot);
  return (
    <div
      className={`${styles.card} ${selected ? styles.cardSelected : ''}`}
      style={{ width }}
      title={`${shot.name}\n${videoName}`}
      data-shot-id={shot.id}
      aria-selected={selected}
      onClick={(e) => actions.click(shot, e)}
      onDoubleClick={() => actions.open(shot)}
    >
      <div className={styles.cardThumb} style={{ height: thumbHeight }}>
        {src && !broken ? (
          <AnnotatedThumb src={src} items={items} className={styles.fill} onError={() => setBroken(true)} />
        ) : (
          <div className={styles.missing}>{t('cls.thumb.missing')}</div>
        )}
        <input
          type="checkbox"
          className={styles.check}
          checked={selected}
          aria-label={t('cls.action.select')}
          onClick={(e) => {
            e.stopPropagation();
            actions.check(shot, e);
          }}
          onChange={() => {}}
        />
        {items.length > 0 && (
          <span
            className={styles.badge}
            title={t('cls.mark.annotated', { n: items.length })}
            data-testid="annotated-badge"
          >
            <PenLine size={11} />
            {items.length}
          </span>
        )}
        {shot.featured ? <Star size={15} className={styles.star} fill="currentColor" /> : null}
      </div>
      <div className={styles.cardFoot}>
        <span className={styles.glyphs}>
          {tags.length ? tags.map((tag) => <TagGlyph key={tag.id} tag={tag} />) : <TagGlyph />}
        </span>
        <span className={styles.cardName}>{shot.name}</span>
        <button
          type="button"
          className={styles.cardDelete}
          aria-label={t('cls.action.delete')}
          title={t('cls.action.delete')}
          onClick={(e) => {
            e.stopPropagation();
            actions.remove(shot);
          }}
        >
          <Trash2 size={13} />
        </button>
      </div>
    </div>
  );
}
