// The overlay while a playable copy is prepared: what is done, the progress with the time left,
// and the stop button.
import { useI18n } from '../../../i18n/useI18n';
import { ProgressBar } from '../../common/ProgressBar';
import css from './player.module.css';
import type { PlayerController } from './playerController';
import type { PlayerSnapshot } from './playerState';
import { remainText } from './timeFormat';

const isWindows = () => /windows/i.test(navigator.userAgent);

export function TranscodeOverlay({ player, s }: { player: PlayerController; s: PlayerSnapshot }) {
  const { t } = useI18n();
  const p = s.progress;
  let title = t('player.transcode.preparing');
  if (s.slice)
    title = t('player.transcode.slice.progress', { done: String(s.slice.done + 1), total: String(s.slice.total) });
  else if (p?.kind === 'remux') title = t('player.transcode.remuxing');
  else if (p) title = t('player.transcode.transcoding');
  const codec = s.video?.filesMeta[s.busyPath]?.codec ?? '';
  const tail = { tail: t('player.transcode.tail') };
  let text = t('player.transcode.generic.text', tail);
  if (s.busyProcessing === 'remux') text = t('player.transcode.remux.text', tail);
  else if (isWindows() && /hevc|h265|hvc1|hev1|265/i.test(codec)) text = t('player.transcode.hevc.text', tail);
  const remain = p ? remainText(p.remainingSecs) : null;
  return (
    <div className={css.overlay} data-testid="player-busy">
      <div className={css.overlayCard}>
        <h3 className={css.overlayTitle}>{title}</h3>
        <p className={css.overlayText}>{text}</p>
        {p && <ProgressBar percent={p.percent} dark testId="player-progress" />}
        <div className={css.overlayRow}>
          <span>
            {p && remain
              ? t('player.transcode.remain', {
                  percent: String(Math.floor(p.percent)),
                  remain: t(remain.key, remain.params),
                })
              : ''}
          </span>
          <button
            type="button"
            className={`${css.tb} ${css.tbPrimary}`}
            onClick={() => player.cancelPrepare()}
            data-testid="player-cancel-transcode"
          >
            {t('player.transcode.stop')}
          </button>
        </div>
      </div>
    </div>
  );
}
