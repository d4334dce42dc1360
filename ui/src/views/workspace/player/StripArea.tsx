// The place of the shot strip beside the video.
import { useSyncExternalStore } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import css from './player.module.css';
import type { StripStore } from './stripStandIn';

export function StripArea({ store }: { store: StripStore; presenting: boolean; detail: boolean }) {
  const { t } = useI18n();
  const snap = useSyncExternalStore(store.subscribe, store.getSnapshot);
  return (
    <div className={css.stripEmpty} data-testid="player-strip" data-count={snap.entries.length}>
      {snap.entries.length === 0 ? t('player.strip.empty') : snap.entries.map((e) => e.name).join(' · ')}
    </div>
  );
}
