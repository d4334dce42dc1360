// The player tab of the current project: playlist, stage, seek bar, toolbar and the shot strip,
// with the dialogs and notices; one player (and strip) per project.
import { Columns2, Expand, RotateCcw, Rows2, Shrink } from 'lucide-react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import { editGuard, isPresenting, presentationStore } from '../../../shell/presentation';
import { useStore } from '../../../stores/createStore';
import { Capturer } from './capture';
import { FullscreenBar } from './FullscreenBar';
import css from './player.module.css';
import { logicalOf, PlayerController, timelineOf } from './playerController';
import { PlayerDialogs } from './PlayerDialogs';
import type { PlayerSnapshot } from './playerState';
import { PlayerToolbar } from './PlayerToolbar';
import { Playlist } from './Playlist';
import { SeekBar } from './SeekBar';
import { StripArea } from './StripArea';
import { createStripStore, PausedShotOverlay, TagBar, useStrip } from './strip';
import { usePlayerKeys } from './usePlayerKeys';
import { usePlayerNotices } from './usePlayerNotices';
import { useSplit } from './useSplit';
import { VideoStage } from './VideoStage';

function stripPlayback(s: PlayerSnapshot) {
  const tl = timelineOf(s);
  const files = s.video?.files ?? [];
  return {
    projectId: s.project.id,
    video: s.video,
    currentFilePath: s.currentPath,
    logicalTime: logicalOf(s, tl),
    imageSet: s.imageSet,
    fileOffsets: new Map(files.map((f, i) => [f, tl.seamless ? tl.offsets[i] : 0])),
  };
}

function usePlayer(notify: (text: string, ms?: number) => void) {
  const notifyRef = useRef(notify);
  notifyRef.current = notify;
  const [parts] = useState(() => {
    const player = new PlayerController((text) => notifyRef.current(text));
    const strip = createStripStore({
      onSeek: (t) => player.moves.seekLogical(t),
      notify: (text) => notifyRef.current(text),
      isFullView: () => player.state.fullscreen || player.state.immersive,
    });
    return { player, strip };
  });
  useEffect(() => {
    // The strip follows the playback: every change of the player's state is handed on.
    const stop = parts.player.store.subscribe(() => parts.strip.setPlayback(stripPlayback(parts.player.state)));
    void parts.player.start();
    return () => {
      stop();
      parts.player.dispose();
      parts.strip.dispose();
    };
  }, [parts]);
  return parts;
}

export default function PlayerView() {
  const { t } = useI18n();
  const { notify } = usePlayerNotices();
  const { player, strip } = usePlayer(notify);
  const s = useStore(player.store);
  const stripSnap = useStrip(strip);
  const presenting = useStore(presentationStore);
  const [row, setRow] = useState(false);
  const [lowLag, setLowLag] = useState(false);
  const mainRef = useRef<HTMLDivElement>(null);
  const stageRef = useRef<HTMLDivElement>(null);
  const split = useSplit(() => mainRef.current, row);

  const capturer = useMemo(
    () =>
      new Capturer({
        player,
        strip,
        notify: (text) => notify(text),
        // The detail panel beside the strip shows the selected shot; selecting it is the opening.
        openDetail: () => {},
        flash: () => {
          player.setView({ flash: true });
          setTimeout(() => player.setView({ flash: false }), 220);
        },
      }),
    [player, strip, notify],
  );
  const capture = useCallback(() => {
    if (isPresenting()) editGuard();
    else if (player.state.imageSet) notify(t('player.capture.disabled.images'));
    else void capturer.capture();
  }, [capturer, player, notify, t]);
  usePlayerKeys({ player, strip, capture, notify });
  const toggleMode = () => {
    const mode = player.toggleCaptureMode();
    notify(t(mode === 'single' ? 'player.capture.mode.single' : 'player.capture.mode.continuous'), 1500);
  };
  const anchor = useCallback(() => stageRef.current?.getBoundingClientRect() ?? null, []);
  const showSide = !s.immersive && !s.fullscreen;
  const pct = `${Math.round(split.share * 1000) / 10}%`;

  return (
    <div
      className={css.player}
      onPointerDown={() => player.hideHint()}
      data-testid="player-view"
      data-current={s.currentPath}
      data-busy={s.busy}
      data-immersive={s.immersive}
    >
      {showSide && <Playlist player={player} s={s} />}
      <div ref={mainRef} className={`${css.main} ${row ? css.mainRow : css.mainColumn}`}>
        <div ref={stageRef} className={`${css.videoPart} ${s.fullscreen ? css.fullscreen : ''}`}>
          <VideoStage player={player} s={s}>
            <div className={css.corner} data-testid="player-corner" hidden={s.fullscreen || !s.currentPath}>
              <button
                type="button"
                className={css.tb}
                onClick={() => setRow(!row)}
                title={t(row ? 'player.layout.column' : 'player.layout.row')}
              >
                {row ? <Rows2 size={15} /> : <Columns2 size={15} />}
              </button>
              <button type="button" className={css.tb} onClick={split.reset} title={t('player.corner.reset')}>
                <RotateCcw size={15} />
              </button>
              <button
                type="button"
                className={css.tb}
                onClick={() => player.setView({ immersive: !s.immersive })}
                title={t(s.immersive ? 'player.immersive.exit' : 'player.immersive.enter')}
                data-testid="player-immersive"
              >
                {s.immersive ? <Shrink size={15} /> : <Expand size={15} />}
              </button>
            </div>
            {!s.playing && s.src && !s.fullscreen && <PausedShotOverlay store={strip} />}
            {s.fullscreen && (
              <FullscreenBar
                player={player}
                s={s}
                tagIds={strip.captureTagIds()}
                presenting={presenting}
                onCapture={capture}
                lowLag={lowLag}
                onLowLag={() => setLowLag(!lowLag)}
              />
            )}
          </VideoStage>
          {!s.imageSet && (
            <SeekBar
              player={player}
              s={s}
              marks={stripSnap.marks}
              focusId={stripSnap.focusId}
              onMark={(id) => strip.select(id, { seek: true })}
            />
          )}
          <PlayerToolbar
            player={player}
            s={s}
            presenting={presenting}
            onCapture={capture}
            onCaptureMode={toggleMode}
            anchor={anchor}
          />
          {showSide && !s.imageSet && <TagBar store={strip} presenting={presenting} />}
        </div>
        {showSide && (
          <>
            <div className={`${css.splitter} ${row ? css.splitterRow : css.splitterCol}`} onPointerDown={split.start} />
            <div className={css.stripPart} style={row ? { width: pct } : { height: pct }}>
              <StripArea store={strip} presenting={presenting} lowLag={lowLag} />
            </div>
          </>
        )}
      </div>
      <PlayerDialogs player={player} s={s} />
    </div>
  );
}
