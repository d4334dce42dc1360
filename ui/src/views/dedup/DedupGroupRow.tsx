// One duplicate group: its number and size, the two delete buttons (all but the kept cards, or
// the discarded cards) and its cards.
import { Check, X } from 'lucide-react';
import type { ImageSignature } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import { DedupCard } from './DedupCard';
import { deletionList, type DuplicateGroup, type Mark } from './grouping';
import styles from './dedup.module.css';

interface Props {
  index: number;
  group: DuplicateGroup;
  marks: ReadonlyMap<string, Mark>;
  cardSize: number;
  deleting: boolean;
  onMark: (name: string, mark: Mark) => void;
  onDelete: (images: ImageSignature[]) => void;
}

export function DedupGroupRow({ index, group, marks, cardSize, deleting, onMark, onDelete }: Props) {
  const { t } = useI18n();
  const count = (m: Mark) => group.members.filter((x) => marks.get(x.sig.name) === m).length;
  const kept = count('keep');
  const discarded = count('discard');
  return (
    <section className={styles.group} data-testid="dedup-group" data-count={group.members.length}>
      <div className={styles.groupHead}>
        <strong>{t('dedup.group', { index: index + 1 })}</strong>
        <span className={styles.muted}>{t('dedup.group.count', { count: group.members.length })}</span>
        <span className={styles.spacer} />
        {discarded > 0 && (
          <button
            type="button"
            className={styles.danger}
            title={t('dedup.discard.marked.tip')}
            disabled={deleting}
            onClick={() => onDelete(deletionList(group, marks, 'discarded'))}
            data-action="delete-discarded"
          >
            <X size={14} />
            {t('dedup.keep.others', { count: discarded })}
          </button>
        )}
        {kept > 0 && (
          <button
            type="button"
            className={styles.primary}
            title={t('dedup.keep.marked.tip')}
            disabled={deleting}
            onClick={() => onDelete(deletionList(group, marks, 'unkept'))}
            data-action="delete-unkept"
          >
            <Check size={14} />
            {t('dedup.delete.others', { count: kept })}
          </button>
        )}
      </div>
      <div className={styles.cards}>
        {group.members.map((m) => (
          <DedupCard key={m.sig.path} member={m} mark={marks.get(m.sig.name)} size={cardSize} onMark={onMark} />
        ))}
      </div>
    </section>
  );
}
