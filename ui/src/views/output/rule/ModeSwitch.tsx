// The simple / advanced switch of a settings section.
import { useI18n } from '../../../i18n/useI18n';
import type { SetMode } from './ruleSettings';
import css from './rule.module.css';

export function ModeSwitch({ mode, onMode, testId }: { mode: SetMode; onMode: (m: SetMode) => void; testId: string }) {
  const { t } = useI18n();
  return (
    <div className={css.segment} role="group" data-testid={testId}>
      {(['simple', 'advanced'] as const).map((m) => (
        <button key={m} type="button" aria-pressed={mode === m} onClick={() => mode !== m && onMode(m)} data-mode={m}>
          {t(`assemble.mode.${m}`)}
        </button>
      ))}
    </div>
  );
}
