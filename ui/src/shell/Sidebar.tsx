// The frame's sidebar: logo and product name, the auto-hide switch and fold button, the cases
// page with the workspace and its six tabs while a case is open, and toolbox, settings and help.
import { useI18n } from '../i18n/useI18n';
import { AppMark } from './AppMark';
import { WORKSPACE_TABS, type Page, type WorkspaceTab } from './navigation';

export interface SidebarProps {
  collapsed: boolean;
  /** Laid over the view rather than beside it. */
  over?: boolean;
  autoHide: boolean;
  caseOpen: boolean;
  page: Page;
  inWorkspace: boolean;
  tab: WorkspaceTab;
  presenting: boolean;
  updateVersion: string | null;
  macTopGap: boolean;
  onToggleCollapsed: () => void;
  onToggleAutoHide: () => void;
  onPage: (page: Page) => void;
  onWorkspace: (tab?: WorkspaceTab) => void;
  onBlockedTab: () => void;
}

export function Sidebar(p: SidebarProps) {
  const { t } = useI18n();
  const item = (active: boolean) => `side-item${active ? ' active' : ''}`;
  return (
    <nav
      className={`sidebar${p.collapsed ? ' collapsed' : ''}${p.over ? ' over' : ''}`}
      style={p.macTopGap ? { paddingTop: 44 } : undefined}
    >
      <div className="side-head">
        <button
          type="button"
          className="side-logo"
          onClick={p.onToggleCollapsed}
          aria-label={t(p.collapsed ? 'app.side.expand' : 'app.side.collapse')}
        >
          <AppMark className="logo-mark" />
        </button>
        {!p.collapsed && <span className="side-name">{t('app.name')}</span>}
        {!p.collapsed && (
          <>
            <label
              className="side-auto"
              title={t('app.side.auto.tip', {
                state: t(p.autoHide ? 'app.side.auto.state.on' : 'app.side.auto.state.off'),
              })}
            >
              <input type="checkbox" checked={p.autoHide} onChange={p.onToggleAutoHide} />
              auto
            </label>
            <button
              type="button"
              className="side-fold"
              onClick={p.onToggleCollapsed}
              aria-label={t('app.side.collapse')}
            >
              «
            </button>
          </>
        )}
      </div>
      <div className="side-items">
        <button
          type="button"
          data-page="cases"
          className={item(p.page === 'cases' && !p.inWorkspace)}
          onClick={() => p.onPage('cases')}
        >
          {t('app.module.cases')}
        </button>
        {p.caseOpen && (
          <>
            <button
              type="button"
              data-page="workspace"
              className={item(p.page === 'cases' && p.inWorkspace)}
              onClick={() => p.onWorkspace()}
            >
              {t('app.workbench')}
            </button>
            {WORKSPACE_TABS.map((tab) => {
              const disabled = tab === 'dedup' && p.presenting;
              return (
                <button
                  key={tab}
                  type="button"
                  data-tab={tab}
                  aria-disabled={disabled}
                  className={`${item(p.page === 'cases' && p.inWorkspace && p.tab === tab)} sub${disabled ? ' disabled' : ''}`}
                  onClick={() => (disabled ? p.onBlockedTab() : p.onWorkspace(tab))}
                >
                  {t(`workspace.tab.${tab}`)}
                </button>
              );
            })}
          </>
        )}
      </div>
      <div className="side-foot">
        <button
          type="button"
          data-page="toolbox"
          className={item(p.page === 'toolbox')}
          onClick={() => p.onPage('toolbox')}
        >
          {t('app.module.toolbox')}
        </button>
        <button
          type="button"
          data-page="settings"
          className={item(p.page === 'settings')}
          onClick={() => p.onPage('settings')}
        >
          {t('app.module.settings')}
        </button>
        <button type="button" data-page="help" className={item(p.page === 'help')} onClick={() => p.onPage('help')}>
          {t('app.help')}
          {p.updateVersion && (
            <span className="badge" title={t('app.help.newTitle', { version: p.updateVersion })}>
              {t('app.help.newBadge')}
            </span>
          )}
        </button>
      </div>
    </nav>
  );
}
