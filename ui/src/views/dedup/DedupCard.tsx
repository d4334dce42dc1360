// One picture of a duplicate group: keep and discard marks, the picture, its name, time, size and
// resolution, and its similarity to the group's reference.
import { assetUrl } from '../../api/media';
import { formatBytes, IMAGE_KB } from '../../format/bytes';
import { useI18n } from '../../i18n/useI18n';
import { timeLabel, type DuplicateMember, type Mark } from './grouping';
import styles from './dedup.module.css';

interface Props {
  member: DuplicateMember;
  mark: Mark | undefined;
  size: number;
  onMark: (name: string, mark: Mark) => void;
}

export function DedupCard({ member, mark, size, onMark }: Props) {
  const { t } = useI18n();
  const { sig } = member;
  const exact = member.exact || member.timeSame;
  const time = timeLabel(sig.name);
  const facts = `${time ? `${time} · ` : ''}${formatBytes(sig.size, IMAGE_KB)} · ${sig.width}×${sig.height}`;
  return (
    <div
      className={`dedup-card${exact ? ' exact' : ''}${mark ? ` ${mark}` : ''} ${styles.card}`}
      style={{ width: size }}
      data-name={sig.name}
    >
      <div className={styles.marks}>
        <button
          type="button"
          className={`${styles.markKeep}${mark === 'keep' ? ' on' : ''}`}
          title={t('dedup.mark.keep.tip')}
          aria-pressed={mark === 'keep'}
          onClick={() => onMark(sig.name, 'keep')}
          data-mark="keep"
        >
          ✓
        </button>
        <button
          type="button"
          className={`${styles.markDiscard}${mark === 'discard' ? ' on' : ''}`}
          title={t('dedup.mark.discard.tip')}
          aria-pressed={mark === 'discard'}
          onClick={() => onMark(sig.name, 'discard')}
          data-mark="discard"
        >
          ✗
        </button>
      </div>
      <img
        className={styles.picture}
        src={assetUrl(sig.path)}
        alt=""
        loading="lazy"
        draggable={false}
        style={{ height: Math.round(size * 0.56) }}
      />
      <div className={styles.cardName} title={sig.path}>
        {sig.name}
      </div>
      <div className={styles.cardLine}>{facts}</div>
      <div className={styles.cardLine}>
        {t('dedup.card.similarity', { percent: Math.round(member.simToRef) })}
        {exact && t('dedup.card.exact.suffix')}
      </div>
    </div>
  );
}
