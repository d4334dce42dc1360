// The toolbar under the video, or floating over the window: moving, playing, capture mode and
// button, zoom, step size, rate, the black-screen fix and docking.
import {
  Camera,
  ChevronLeft,
  ChevronRight,
  GripVertical,
  Maximize2,
  Minimize2,
  MonitorX,
  Pause,
  Play,
  SkipBack,
  SkipForward,
  ZoomIn,
  ZoomOut,
} from 'lucide-react';
import { useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import { FloatingPanel } from './FloatingPanel';
import css from './player.module.css';
import type { PlayerController } from './playerController';
import type { PlayerSnapshot } from './playerState';
import { parseStepCount, RATES, zoomBy } from './stepping';

interface Props {
  player: PlayerController;
  s: PlayerSnapshot;
  presenting: boolean;
  onCapture: () => void;
  onCaptureMode: () => void;
  anchor: () => DOMRect | null;
}

export function PlayerToolbar(props: Props) {
  const { s } = props;
  if (!s.floating)
    return (
      <div className={css.toolbar} data-testid="player-toolbar">
        <Buttons {...props} />
      </div>
    );
  return (
    <FloatingPanel anchor={props.anchor}>
      <span className={css.grip} data-grip="1">
        <GripVertical size={16} />
      </span>
      <Buttons {...props} />
    </FloatingPanel>
  );
}

function Buttons({ player, s, presenting, onCapture, onCaptureMode }: Props) {
  const { t } = useI18n();
  const [countText, setCountText] = useState(String(s.stepCount));
  const none = !s.currentPath;
  const noVideo = none || s.imageSet;
  const commitCount = (text: string) => {
    const n = parseStepCount(text);
    setCountText(String(n));
    player.setStep(n, s.stepUnit);
  };
  return (
    <>
      <button
        type="button"
        className={css.tb}
        disabled={noVideo}
        onClick={() => player.moves.toClipStart()}
        title={t('player.toolbar.clip.start')}
        aria-label={t('player.toolbar.clip.start')}
      >
        <SkipBack size={15} />
      </button>
      <button
        type="button"
        className={css.tb}
        disabled={none}
        onClick={() => player.moves.step(-1)}
        title={s.imageSet ? t('player.toolbar.prev.image') : t('player.toolbar.back')}
        data-testid="player-back"
      >
        <ChevronLeft size={15} />
        <span className={css.tbLabel}>{s.imageSet ? t('player.toolbar.prev.image') : t('player.toolbar.back')}</span>
      </button>
      <button
        type="button"
        className={css.tb}
        disabled={noVideo}
        onClick={() => player.moves.playPause()}
        data-testid="player-play"
        aria-label={t('player.hint.play.pause')}
      >
        {s.playing ? <Pause size={16} /> : <Play size={16} />}
      </button>
      <button
        type="button"
        className={css.tb}
        disabled={none}
        onClick={() => player.moves.step(1)}
        title={s.imageSet ? t('player.toolbar.next.image') : t('player.toolbar.forward')}
        data-testid="player-forward"
      >
        <span className={css.tbLabel}>{s.imageSet ? t('player.toolbar.next.image') : t('player.toolbar.forward')}</span>
        <ChevronRight size={15} />
      </button>
      <button
        type="button"
        className={css.tb}
        disabled={noVideo}
        onClick={() => player.moves.toClipEnd()}
        title={t('player.toolbar.clip.end')}
        aria-label={t('player.toolbar.clip.end')}
      >
        <SkipForward size={15} />
      </button>
      <span className={css.sep} />
      <button
        type="button"
        className={`${css.tb} ${s.captureMode === 'continuous' ? css.tbOn : ''}`}
        disabled={s.imageSet}
        onClick={onCaptureMode}
        data-testid="player-capture-mode"
      >
        {s.captureMode === 'continuous'
          ? t('player.capture.mode.continuous.short')
          : t('player.capture.mode.single.short')}
      </button>
      <button
        type="button"
        className={`${css.tb} ${css.tbPrimary}`}
        disabled={noVideo || presenting}
        onClick={onCapture}
        title={s.imageSet ? t('player.capture.disabled.images') : undefined}
        data-testid="player-capture"
      >
        <Camera size={15} /> {t('player.capture.short')}
      </button>
      <span className={css.sep} />
      <button
        type="button"
        className={css.tb}
        onClick={() => player.setZoom(zoomBy(s.zoom, -1))}
        aria-label={t('player.toolbar.zoom.out')}
      >
        <ZoomOut size={15} />
      </button>
      <span className={`${css.zoomText} ${css.tbLabel}`}>{Math.round(s.zoom * 100)}%</span>
      <button
        type="button"
        className={css.tb}
        onClick={() => player.setZoom(zoomBy(s.zoom, 1))}
        aria-label={t('player.toolbar.zoom.in')}
      >
        <ZoomIn size={15} />
      </button>
      <span className={css.sep} />
      <input
        className={css.count}
        value={countText}
        inputMode="numeric"
        maxLength={3}
        aria-label={t('player.toolbar.step.count')}
        onChange={(e) => setCountText(e.target.value.replace(/\D/g, '').slice(0, 3))}
        onBlur={(e) => commitCount(e.target.value)}
        onKeyDown={(e) => e.key === 'Enter' && commitCount((e.target as HTMLInputElement).value)}
        data-testid="player-step-count"
      />
      <select
        className={css.small}
        value={s.stepUnit}
        onChange={(e) => player.setStep(s.stepCount, e.target.value === 'frames' ? 'frames' : 'seconds')}
        aria-label={t('player.toolbar.step.unit')}
        data-testid="player-step-unit"
      >
        <option value="frames">{t('player.toolbar.unit.frames')}</option>
        <option value="seconds">{t('player.toolbar.unit.seconds')}</option>
      </select>
      <select
        className={css.small}
        value={String(s.rate)}
        onChange={(e) => player.setRate(Number(e.target.value))}
        aria-label={t('player.toolbar.rate')}
        data-testid="player-rate"
      >
        {RATES.map((r) => (
          <option key={r} value={String(r)}>{`${r}×`}</option>
        ))}
      </select>
      <span className={css.sep} />
      <button
        type="button"
        className={css.tb}
        disabled={s.busy || noVideo}
        onClick={() => player.setView({ dialog: { kind: 'blackfix' } })}
        title={t('player.toolbar.blackfix')}
        data-testid="player-blackfix"
      >
        <MonitorX size={15} />
        <span className={css.tbLabel}>{t('player.toolbar.blackfix')}</span>
      </button>
      <button
        type="button"
        className={css.tb}
        onClick={() => player.setView({ floating: !s.floating })}
        title={s.floating ? t('player.toolbar.fixed') : t('player.toolbar.float')}
        aria-label={s.floating ? t('player.toolbar.fixed') : t('player.toolbar.float')}
        data-testid="player-float"
      >
        {s.floating ? <Minimize2 size={15} /> : <Maximize2 size={15} />}
      </button>
    </>
  );
}
