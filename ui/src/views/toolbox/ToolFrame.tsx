// The frame of a tool's screen: the way back to the toolbox home, the tool's title and description.
import { ChevronLeft } from 'lucide-react';
import type { ReactNode } from 'react';
import { useI18n } from '../../i18n/useI18n';
import type { ToolKey } from './history';
import css from './toolbox.module.css';

export function ToolFrame({ tool, onBack, children }: { tool: ToolKey; onBack: () => void; children: ReactNode }) {
  const { t } = useI18n();
  return (
    <div className={`view ${css.page}`} data-testid="toolbox" data-screen={tool}>
      <button
        type="button"
        className={css.back}
        onClick={onBack}
        title={t('toolbox.home.back')}
        data-action="toolbox-home"
      >
        <ChevronLeft size={16} />
        {t('app.module.toolbox')}
      </button>
      <h2 className={css.title}>{t(`toolbox.${tool}.title`)}</h2>
      <p className={css.intro}>{t(`toolbox.${tool}.desc`)}</p>
      {children}
    </div>
  );
}
