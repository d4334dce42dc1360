// The panel of shortcuts shown when the player opens.
import { useI18n } from '../../../i18n/useI18n';
import css from './player.module.css';

export function StartHint({ imageSet }: { imageSet: boolean }) {
  const { t } = useI18n();
  const rows: [string, string][] = [
    ['Space', 'player.hint.play.pause'],
    ['Enter', 'player.hint.capture'],
    ['→', 'player.hint.forward'],
    ['←', 'player.hint.backward'],
  ];
  if (!imageSet) rows.push(['Tab', 'player.hint.switch.mode']);
  return (
    <div className={css.hint} data-testid="player-hint">
      <h4>{t('player.hint.title')}</h4>
      {rows.map(([key, text]) => (
        <div key={key} className={css.hintRow}>
          <span className={css.hintKey}>{key}</span>
          <span>{t(text)}</span>
        </div>
      ))}
      <div className={css.hintSub}>{t('player.hint.sub')}</div>
    </div>
  );
}
