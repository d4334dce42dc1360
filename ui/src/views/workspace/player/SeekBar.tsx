// The seek bar: filled to the logical time, a mark per shot of the video (the focused one larger
// and on top), the seams between the files of a sequence; pressing or dragging seeks, hovering
// tells the time under the pointer.
import { useRef, useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import css from './player.module.css';
import { logicalOf, timelineOf, type PlayerController } from './playerController';
import type { PlayerSnapshot } from './playerState';
import type { SeekMark } from './strip';
import { CLOCK_TIME, formatDuration, SEEK_TIME } from '../../../format/time';
import { locate, seams } from './timeline';

interface Props {
  player: PlayerController;
  s: PlayerSnapshot;
  marks: SeekMark[];
  focusId: number | null;
  onMark: (id: number) => void;
}

export function SeekBar({ player, s, marks, focusId, onMark }: Props) {
  const { t } = useI18n();
  const track = useRef<HTMLDivElement>(null);
  const [hover, setHover] = useState<{ x: number; text: string } | null>(null);
  const tl = timelineOf(s);
  const total = tl.seamless ? tl.total : s.duration;
  const now = logicalOf(s, tl);
  const pct = (v: number) => (total > 0 ? `${Math.min(100, Math.max(0, (v / total) * 100))}%` : '0%');

  const timeAt = (clientX: number) => {
    const r = track.current?.getBoundingClientRect();
    if (!r || r.width <= 0) return { x: 0, time: 0 };
    const x = Math.min(r.width, Math.max(0, clientX - r.left));
    return { x, time: (x / r.width) * total };
  };
  const seek = (clientX: number) => total > 0 && player.moves.seekLogical(timeAt(clientX).time);
  const onDown = (e: React.PointerEvent) => {
    if ((e.target as HTMLElement).dataset.mark || (e.target as HTMLElement).dataset.seam) return;
    (e.currentTarget as HTMLElement).setPointerCapture(e.pointerId);
    seek(e.clientX);
  };
  const onMove = (e: React.PointerEvent) => {
    if (total <= 0) return;
    const { x, time } = timeAt(e.clientX);
    let text = `${formatDuration(time, SEEK_TIME)} / ${formatDuration(total, SEEK_TIME)}`;
    if (tl.seamless) {
      const spot = locate(tl, time);
      const other = s.video?.files[spot.index] !== s.currentPath;
      text += ` ${other ? '→ ' : ''}${t('player.seek.segment.time', { index: String(spot.index + 1), time: formatDuration(spot.local, SEEK_TIME) })}`;
    }
    setHover({ x, text });
    if (e.buttons === 1 && (e.currentTarget as HTMLElement).hasPointerCapture(e.pointerId)) seek(e.clientX);
  };
  const ordered = [...marks].sort((a, b) => Number(a.id === focusId) - Number(b.id === focusId));
  return (
    <div
      className={css.seek}
      onPointerDown={onDown}
      onPointerMove={onMove}
      onPointerLeave={() => setHover(null)}
      data-testid="player-seek"
    >
      <div className={css.seekTrack} ref={track}>
        <div className={css.seekFill} style={{ width: pct(now) }} />
        {seams(tl).map((seam) => (
          <div
            key={seam.at}
            className={css.seekSeam}
            style={{ left: pct(seam.at) }}
            data-seam={seam.to}
            title={t('player.seek.seam.title', { from: String(seam.from + 1), to: String(seam.to + 1) })}
            onClick={() => player.moves.startFile(seam.to)}
            data-testid="player-seam"
          />
        ))}
        {ordered.map((m) => (
          <div
            key={m.id}
            className={`${css.seekMark} ${m.id === focusId ? css.seekMarkFocus : ''}`}
            style={{ left: pct(m.time) }}
            data-mark={m.id}
            title={`${t('player.seek.pin.title', { time: formatDuration(m.time, CLOCK_TIME) })} ${m.name}`}
            onClick={() => onMark(m.id)}
            data-testid="player-mark"
          />
        ))}
      </div>
      {hover && (
        <div className={css.seekTip} style={{ left: hover.x + 12 }}>
          {hover.text}
        </div>
      )}
    </div>
  );
}
