// One row of the index list: number, thumbnail with key-image star and annotation mark, video,
// first two tags, time, notes (captions, notes by purpose, key-image purpose and note) and actions.
import { Expand, PenLine, Play, SquareCheck, Star, Trash2 } from 'lucide-react';
import type { MouseEvent } from 'react';
import type { NoteText, Shot, Tag } from '../../api/records';
import type { AnnotationItem } from '../../annotations/items';
import { useI18n } from '../../i18n/useI18n';
import { AnnotatedThumb } from '../shots/AnnotatedThumb';
import { TagGlyph } from '../shots/TagGlyph';
import { formatDuration, SHOT_TIME } from '../../format/time';
import { shotTime } from './classifyModel';
import type { ShotActions } from './ShotBrowser';
import styles from './classify.module.css';

interface Props {
  shot: Shot;
  number: number;
  top: number;
  height: number;
  thumb: number;
  template: string;
  items: AnnotationItem[];
  tags: Tag[];
  notes: NoteText[] | undefined;
  videoName: string;
  selected: boolean;
  actions: ShotActions;
}

const NOTE_LABEL: Record<string, string> = {
  evidence: 'note.tag.evidence',
  cross: 'note.tag.cross',
  demo: 'note.tag.demo',
  internal: 'note.tag.internal',
};

export function noteLines(notes: NoteText[] | undefined, shot: Shot, t: (k: string) => string): string[] {
  const lines = (notes ?? []).map(
    (n) => `${t(n.kind === 'caption' ? 'note.tag.caption' : (NOTE_LABEL[n.purpose] ?? 'note.tag.internal'))} ${n.body}`,
  );
  if (shot.focusPurpose?.trim()) lines.push(`${t('cls.focus.purpose.tag')} ${shot.focusPurpose}`);
  if (shot.focusNote?.trim()) lines.push(`${t('cls.focus.note.tag')} ${shot.focusNote}`);
  return lines;
}

export function ShotListRow(p: Props) {
  const { t } = useI18n();
  const { shot, actions, items } = p;
  const src = actions.src(shot);
  const button = (label: string, Icon: typeof Play, onClick: (e: MouseEvent) => void) => (
    <button type="button" className={styles.iconButton} title={t(label)} aria-label={t(label)} onClick={onClick}>
      <Icon size={14} />
    </button>
  );
  return (
    <div
      className={`${styles.listRow} ${p.selected ? styles.cardSelected : ''}`}
      style={{ gridTemplateColumns: p.template, height: p.height, transform: `translateY(${p.top}px)` }}
      data-shot-id={shot.id}
      aria-selected={p.selected}
      onClick={(e) => actions.click(shot, e)}
      onDoubleClick={() => actions.open(shot)}
    >
      <span className={styles.cellNo}>{p.number}</span>
      <span className={styles.cellThumb} style={{ height: p.thumb }}>
        {src ? (
          <AnnotatedThumb src={src} items={items} className={styles.fill} />
        ) : (
          <span className={styles.missing}>{t('cls.thumb.missing')}</span>
        )}
        {shot.featured ? <Star size={12} className={styles.star} fill="currentColor" /> : null}
        {items.length > 0 && (
          <span className={styles.badge} title={t('cls.mark.annotated', { n: items.length })}>
            <PenLine size={10} />
            {items.length}
          </span>
        )}
      </span>
      <span className={styles.cellText} title={p.videoName}>
        {p.videoName}
      </span>
      <span className={styles.cellTags}>
        {p.tags.map((tag) => (
          <span key={tag.id} className={styles.tagPill}>
            <TagGlyph tag={tag} />
            {tag.name}
          </span>
        ))}
      </span>
      <span className={styles.cellTime} data-testid="shot-time">
        {formatDuration(shotTime(shot), SHOT_TIME)}
      </span>
      <span className={styles.cellNotes}>
        {noteLines(p.notes, shot, t).map((line, i) => (
          <span key={i} title={line}>
            {line}
          </span>
        ))}
      </span>
      <span className={styles.cellActions} onClick={(e) => e.stopPropagation()}>
        {button('cls.action.player', Play, () => actions.player(shot))}
        {button('cls.action.viewer', Expand, () => actions.open(shot))}
        {button('cls.action.select', SquareCheck, (e) => actions.check(shot, e))}
        {button('cls.action.delete', Trash2, () => actions.remove(shot))}
      </span>
    </div>
  );
}
