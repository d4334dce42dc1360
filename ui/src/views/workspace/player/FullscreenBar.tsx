// The heads-up bar of the fullscreen view: time, the active capture tags and the main buttons.
import { Camera, Minimize, Pause, Play, SkipBack, SkipForward } from 'lucide-react';
import { useI18n } from '../../../i18n/useI18n';
import { cachedTags } from '../../../stores/tagStore';
import css from './player.module.css';
import { logicalOf, timelineOf, type PlayerController } from './playerController';
import type { PlayerSnapshot } from './playerState';
import { CLOCK_TIME, formatDuration } from '../../../format/time';

interface Props {
  player: PlayerController;
  s: PlayerSnapshot;
  tagIds: number[];
  presenting: boolean;
  onCapture: () => void;
  lowLag: boolean;
  onLowLag: () => void;
}

export function FullscreenBar({ player, s, tagIds, presenting, onCapture, lowLag, onLowLag }: Props) {
  const { t } = useI18n();
  const tl = timelineOf(s);
  const names = cachedTags()
    .filter((tag) => tagIds.includes(tag.id))
    .map((tag) => tag.name);
  return (
    <div className={css.hud} data-testid="player-hud">
      <span
        className={css.hudTime}
      >{`${formatDuration(logicalOf(s, tl), CLOCK_TIME)} / ${formatDuration(tl.seamless ? tl.total : s.duration, CLOCK_TIME)}`}</span>
      {names.length > 0 && (
        <span className={css.hudTags} title={names.join(' · ')}>
          {names.join(' · ')}
        </span>
      )}
      <button
        type="button"
        className={css.tb}
        onClick={() => player.moves.toClipStart()}
        aria-label={t('player.toolbar.clip.start')}
      >
        <SkipBack size={15} />
      </button>
      <button type="button" className={css.tb} onClick={() => player.moves.step(-1)}>
        {t('player.toolbar.back')}
      </button>
      <button type="button" className={css.tb} onClick={() => player.moves.playPause()}>
        {s.playing ? <Pause size={16} /> : <Play size={16} />}
      </button>
      <button type="button" className={css.tb} onClick={() => player.moves.step(1)}>
        {t('player.toolbar.forward')}
      </button>
      <button
        type="button"
        className={css.tb}
        onClick={() => player.moves.toClipEnd()}
        aria-label={t('player.toolbar.clip.end')}
      >
        <SkipForward size={15} />
      </button>
      <button type="button" className={css.tb} disabled={presenting || s.imageSet} onClick={onCapture}>
        <Camera size={15} /> {t('player.capture.short')}
      </button>
      <button
        type="button"
        className={`${css.tb} ${lowLag ? css.tbOn : ''}`}
        onClick={onLowLag}
        title={t('player.lowlag.title')}
      >
        {t('player.lowlag')}
      </button>
      <button
        type="button"
        className={css.tb}
        onClick={() => player.setView({ fullscreen: false })}
        aria-label={t('player.fullscreen.exit')}
      >
        <Minimize size={15} />
      </button>
    </div>
  );
}
