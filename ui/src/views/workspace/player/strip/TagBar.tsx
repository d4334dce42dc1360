// The tag bar over the paused video: one chip per tag of the case (glyph, key label, name),
// highlighted when it is a capture tag, locked when it is a preset category of the video. A click
// toggles a sticky tag; a preset shows the locked message instead.
import { useI18n } from '../../../../i18n/useI18n';
import { TagChip } from '../../../shots/TagChip';
import { useTagState } from '../../../shots/useTagState';
import type { StripStore } from './stripStore';
import { useStrip } from './useStrip';
import styles from './strip.module.css';

export function TagChipRow({ store, presenting }: { store: StripStore; presenting: boolean }) {
  const { t } = useI18n();
  const snap = useStrip(store);
  const { tags } = useTagState();
  if (tags.length === 0) return <span className={styles.tagbarEmpty}>{t('player.tagbar.empty')}</span>;
  return (
    <div className={styles.tagbarChips}>
      {tags.map((tag, i) => {
        const locked = snap.presetIds.includes(tag.id);
        return (
          <TagChip
            key={tag.id}
            tag={tag}
            index={i}
            on={locked || snap.stickyIds.includes(tag.id)}
            locked={locked}
            disabled={presenting && !locked}
            onClick={() => store.toggleSticky(tag.id)}
          />
        );
      })}
    </div>
  );
}

export function TagBar({ store, presenting }: { store: StripStore; presenting: boolean }) {
  const { t } = useI18n();
  return (
    <div className={styles.tagbar} title={t('player.tagbar.hint')} data-testid="player-tagbar">
      <span className={styles.tagbarLabel}>{t('player.tagbar.label')}</span>
      <TagChipRow store={store} presenting={presenting} />
    </div>
  );
}
