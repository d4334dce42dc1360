// The shot strip beside the video: the strip of the current video's shots and the detail panel.
import { ShotStrip, StripDetailPanel, type StripStore } from './strip';
import css from './player.module.css';

export function StripArea({ store, presenting, lowLag }: { store: StripStore; presenting: boolean; lowLag: boolean }) {
  return (
    <div className={css.stripRow} data-testid="player-strip">
      <div className={css.stripMain}>
        <ShotStrip store={store} lowLag={lowLag} />
      </div>
      <StripDetailPanel store={store} presenting={presenting} />
    </div>
  );
}
