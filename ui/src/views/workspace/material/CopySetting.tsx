// Whether the case copies its videos into the case folder: a choice while the project has no
// video, then a locked chip.
import { Lock } from 'lucide-react';
import { useI18n } from '../../../i18n/useI18n';
import { flushWrites, patchCaseInfo } from '../../../stores/caseStore';
import { useCaseInfo } from '../../../stores/caseHooks';
import { Switch } from '../../common/Switch';
import ui from '../../common/ui.module.css';
import css from './material.module.css';

export function CopySetting({ hasVideos, presenting }: { hasVideos: boolean; presenting: boolean }) {
  const { t } = useI18n();
  const info = useCaseInfo();
  const on = info?.copyVideosToCase === true;
  if (hasVideos) {
    return (
      <span className={`${ui.chip} ${ui.chipMuted}`} title={t('projects.copy.chip.locked')} data-testid="copy-chip">
        <Lock size={11} />
        {t(on ? 'projects.copy.chip.on' : 'projects.copy.chip.off')}
      </span>
    );
  }
  return (
    <section className={`${ui.card} ${css.copyPanel}`} data-testid="copy-panel">
      <div className={css.copyText}>
        <strong>{t('projects.copy.heading')}</strong>
        <span className={ui.hint}>{t('projects.copy.hint')}</span>
        <span className={`${ui.hint} ${css.copyWarn}`}>{t('projects.copy.warn')}</span>
      </div>
      <div className={css.copySwitch}>
        <span>{t('projects.copy.label')}</span>
        <Switch
          checked={on}
          disabled={presenting || !info}
          label={t('projects.copy.label')}
          onChange={(v: boolean) => {
            patchCaseInfo({ copyVideosToCase: v });
            void flushWrites();
          }}
          testId="copy-switch"
        />
      </div>
    </section>
  );
}
