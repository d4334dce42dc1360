// The toolbox's home screen: heading, introduction and the grid of the five tool cards.
import { useI18n } from '../../i18n/useI18n';
import { TOOLS, type Screen } from './tools';
import { ToolIcon } from './ToolIcon';
import css from './toolbox.module.css';

export function ToolboxHome({ onOpen }: { onOpen: (screen: Screen) => void }) {
  const { t } = useI18n();
  return (
    <div className={`view ${css.page}`} data-testid="toolbox" data-screen="home">
      <h2 className={css.title}>{t('app.module.toolbox')}</h2>
      <p className={css.intro}>{t('toolbox.home.intro')}</p>
      <div className={css.cards}>
        {TOOLS.map((tool) => (
          <button
            key={tool.key}
            type="button"
            className={css.toolCard}
            data-tool={tool.key}
            onClick={() => onOpen(tool.key)}
          >
            <span className={css.toolIcon}>
              <ToolIcon path={tool.icon} size={22} />
            </span>
            <span className={css.toolTitle}>{t(`toolbox.${tool.key}.title`)}</span>
            <span className={css.toolDesc}>{t(`toolbox.${tool.key}.desc`)}</span>
          </button>
        ))}
      </div>
    </div>
  );
}
