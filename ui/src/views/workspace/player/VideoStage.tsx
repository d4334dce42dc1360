// The stage: the video element (or the current image of an image set), the frame line over it,
// the preparation overlay, the start hint and the capture flash.
import { useEffect, useRef, useState } from 'react';
import { assetUrl } from '../../../api/media';
import { useI18n } from '../../../i18n/useI18n';
import css from './player.module.css';
import type { PlayerController } from './playerController';
import type { PlayerSnapshot } from './playerState';
import { StartHint } from './StartHint';
import { CLOCK_TIME, formatDuration } from '../../../format/time';
import { TranscodeOverlay } from './TranscodeOverlay';
import { useStore } from '../../../stores/createStore';
import { frameAt } from './frameRate';

export function VideoStage({
  player,
  s,
  children,
}: {
  player: PlayerController;
  s: PlayerSnapshot;
  children?: React.ReactNode;
}) {
  const { t } = useI18n();
  const ref = useRef<HTMLVideoElement>(null);
  useEffect(() => {
    player.attach(ref.current);
    return () => player.attach(null);
  }, [player, s.src]);

  const onWheel = (e: React.WheelEvent) => player.moves.step(e.deltaY > 0 ? 1 : -1);
  let body;
  if (!s.currentPath) {
    body = (
      <div className={css.stageEmpty} data-testid="player-empty">
        <strong>{t('player.empty.title')}</strong>
        {t('player.empty.body')}
      </div>
    );
  } else if (s.imageSet) {
    body = <img className={css.image} src={assetUrl(s.currentPath)} alt="" data-testid="player-image" />;
  } else if (s.src) {
    body = (
      <video
        ref={ref}
        key={s.src}
        className={css.video}
        style={{ transform: s.zoom !== 1 ? `scale(${s.zoom})` : undefined }}
        src={s.src}
        crossOrigin="anonymous"
        preload="auto"
        data-testid="player-video"
        onLoadedMetadata={() => player.events.onLoadedMetadata()}
        onLoadedData={() => player.events.onLoaded()}
        onTimeUpdate={() => player.events.onTime()}
        onSeeked={() => player.events.onTime()}
        onPlay={() => player.events.onPlayState(true)}
        onPause={() => player.events.onPlayState(false)}
        onEnded={() => player.events.onEnded()}
        onError={() => player.events.onError()}
        onClick={() => player.moves.playPause()}
      />
    );
  }
  return (
    <div className={css.stage} onWheel={s.src ? onWheel : undefined} data-testid="player-stage">
      {body}
      {s.src && !s.imageSet && <FrameLine player={player} s={s} />}
      {s.busy && <TranscodeOverlay player={player} s={s} />}
      {s.hint && s.currentPath && <StartHint imageSet={s.imageSet} />}
      <Flash on={s.flash} />
      {children}
    </div>
  );
}

/**
 * The time and frame of the picture on screen at the file's own rate; a variable-rate file says so.
 */
function FrameLine({ player, s }: { player: PlayerController; s: PlayerSnapshot }) {
  const { t } = useI18n();
  const presented = useStore(player.video.painted);
  // A playing video shows the frame it presented last; a paused one the frame covering its time.
  const time = s.playing && presented !== null ? presented : s.time;
  const frame = frameAt(time, s.fps);
  const digits = !s.rateKnown ? 1 : Number.isInteger(s.fps) ? 0 : 2;
  const rate = s.variable ? t('player.frame.info.variable', { fps: s.fps.toFixed(2) }) : `${s.fps.toFixed(digits)} fps`;
  return (
    <div className={css.frameLine} data-testid="player-frame-line" data-frame={frame}>
      <span>{`${formatDuration(time, CLOCK_TIME)} / ${formatDuration(s.duration, CLOCK_TIME)} ·`}</span>
      <span>{`${rate} · ${t('player.frame.info.frame', { frame: String(frame) })}`}</span>
    </div>
  );
}

function Flash({ on }: { on: boolean }) {
  const [shown, setShown] = useState(false);
  useEffect(() => {
    if (!on) return;
    setShown(true);
    const timer = setTimeout(() => setShown(false), 220);
    return () => clearTimeout(timer);
  }, [on]);
  return shown ? <div className={css.flash} /> : null;
}
