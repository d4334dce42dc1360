// The workspace's menu: back to the case list, the six tabs (icon and label, or the icon alone
// while folded), the auto-hide switch and the fold toggle.
import {
  ArrowLeft,
  BookOpenText,
  Clapperboard,
  Film,
  FolderKanban,
  PanelLeftClose,
  PanelLeftOpen,
  ScanSearch,
  Tags,
} from 'lucide-react';
import { useI18n } from '../../i18n/useI18n';
import { WORKSPACE_TABS, type WorkspaceTab } from '../../shell/navigation';
import { Switch } from '../common/Switch';
import ui from '../common/ui.module.css';
import css from './workspace.module.css';

const ICONS: Record<WorkspaceTab, typeof Film> = {
  case: FolderKanban,
  settings: Film,
  player: Clapperboard,
  dedup: ScanSearch,
  classify: Tags,
  doc: BookOpenText,
};

export interface WorkspaceMenuProps {
  tab: WorkspaceTab;
  folded: boolean;
  autoHide: boolean;
  presenting: boolean;
  onBack: () => void;
  onTab: (tab: WorkspaceTab) => void;
  onBlockedTab: () => void;
  onAutoHide: (on: boolean) => void;
  onFold: () => void;
}

export function WorkspaceMenu(p: WorkspaceMenuProps) {
  const { t } = useI18n();
  return (
    <nav className={css.menu} aria-label={t('app.workbench')}>
      <button
        type="button"
        className={`${ui.btn} ${ui.ghost} ${ui.small} ${css.back}`}
        onClick={p.onBack}
        title={t('workspace.back.list')}
        data-testid="workspace-back"
      >
        <ArrowLeft size={15} />
        {!p.folded && t('workspace.back.list')}
      </button>
      <span className={css.divider} />
      <div className={css.tabs} role="tablist">
        {WORKSPACE_TABS.map((tab) => {
          const blocked = tab === 'dedup' && p.presenting;
          const label = t(`workspace.tab.${tab}`);
          const Icon = ICONS[tab];
          return (
            <button
              key={tab}
              type="button"
              role="tab"
              className={css.tab}
              aria-selected={p.tab === tab}
              aria-current={p.tab === tab ? 'page' : undefined}
              aria-disabled={blocked}
              title={blocked ? t('demo.readonly.toast') : label}
              onClick={() => (blocked ? p.onBlockedTab() : p.onTab(tab))}
              data-ws-tab={tab}
            >
              <Icon size={16} className={css.tabIcon} aria-hidden="true" />
              <span className={p.folded ? ui.srOnly : css.tabLabel}>{label}</span>
            </button>
          );
        })}
      </div>
      <span className={ui.spacer} />
      <label className={css.auto} title={t(p.autoHide ? 'workspace.menu.autohide.on' : 'workspace.menu.autohide.off')}>
        <span className={css.autoText}>{t(p.autoHide ? 'workspace.menu.autohide' : 'workspace.menu.alwaysopen')}</span>
        <Switch checked={p.autoHide} onChange={p.onAutoHide} label={t('workspace.menu.autohide')} />
      </label>
      <button
        type="button"
        className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
        onClick={p.onFold}
        title={t(p.folded ? 'workspace.menu.expand' : 'workspace.menu.collapse')}
        aria-label={t(p.folded ? 'workspace.menu.expand' : 'workspace.menu.collapse')}
      >
        {p.folded ? <PanelLeftOpen size={16} /> : <PanelLeftClose size={16} />}
      </button>
    </nav>
  );
}
