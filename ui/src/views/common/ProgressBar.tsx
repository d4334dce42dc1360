// The page's progress bar: the share done (in percent) as a filled track, on the light page or on
// the player's dark stage.
import css from './progress.module.css';

export function ProgressBar({
  percent,
  label,
  dark,
  testId,
}: {
  percent: number;
  label?: string;
  dark?: boolean;
  testId?: string;
}) {
  const shown = Math.min(100, Math.max(0, Number.isFinite(percent) ? percent : 0));
  return (
    <div
      className={`${css.track} ${dark ? css.dark : ''}`}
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
