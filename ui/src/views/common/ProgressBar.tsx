// A progress bar: the share done as a filled track. `className` sets the track's size and colour
// where the place needs another (the player's dark stage).
import css from './progress.module.css';

export function ProgressBar({ percent, label, className, testId }: { percent: number; label?: string; className?: string; testId?: string }) {
  const shown = Math.min(100, Math.max(0, Number.isFinite(percent) ? percent : 0));
  return (
    <div
      className={`${css.track} ${className ?? ''}`}
      role="progressbar"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={Math.round(shown)}
      data-testid={testId}
      data-percent={percent}
    >
      <div className={css.fill} style={{ width: `${shown}%` }} />
    </div>
  );
}
