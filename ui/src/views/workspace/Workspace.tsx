// The case workspace: its menu of six tabs and the body of the current tab, working on the open
// case's current project. The dashboard is built here; every other tab shows the view that its
// module registered in the view registry, or that it is not available yet.
import { useEffect, useState } from 'react';
import { onPageEvent, PAGE_EVENTS } from '../../events/pageEvents';
import { readKey, writeKey } from '../../platform/localStore';
import { editGuard, presentationStore } from '../../shell/presentation';
import { useStore } from '../../stores/createStore';
import { preloadViews } from '../../shell/lazyView';
import { ViewSlot } from '../../shell/ViewSlot';
import { views } from '../../shell/viewRegistry';
import { goTab, setWorkspaceTab, type WorkspaceTab } from '../../shell/navigation';
import { caseStore } from '../../stores/caseStore';
import { useOpenCaseDir } from '../../stores/caseHooks';
import { Dashboard } from './dashboard/Dashboard';
import css from './workspace.module.css';
import { WorkspaceMenu } from './WorkspaceMenu';

const AUTOHIDE_KEY = 'qorvex.menu.autohide';
const FOLDING_TABS: readonly WorkspaceTab[] = ['player', 'classify', 'doc'];
// The tabs' code is loaded in this order while the workspace is idle, so that a tab opens without
// waiting for it.
const PRELOAD_TABS: readonly WorkspaceTab[] = ['settings', 'player', 'classify', 'doc', 'dedup'];

function useWorkspaceEvents(): void {
  useEffect(() => {
    const offs = [
      onPageEvent(PAGE_EVENTS.gotoPlayer, () => goTab('player')),
      onPageEvent(PAGE_EVENTS.gotoSettings, () => goTab('settings')),
      onPageEvent(PAGE_EVENTS.gotoAssemble, () => goTab('doc')),
      onPageEvent(PAGE_EVENTS.gotoAssembleFiles, () => {
        goTab('doc');
        setTimeout(
          () => document.getElementById('generated-files')?.scrollIntoView({ behavior: 'smooth', block: 'start' }),
          250,
        );
      }),
    ];
    return () => offs.forEach((off) => off());
  }, []);
}

export default function Workspace({ tab, onBackToCases }: { tab: WorkspaceTab; onBackToCases: () => void }) {
  useWorkspaceEvents();
  useEffect(() => preloadViews(PRELOAD_TABS.map((t) => views.workspaceTabs[t])), []);
  const presenting = useStore(presentationStore);
  const [autoHide, setAutoHide] = useState(() => readKey(AUTOHIDE_KEY) === '1');
  const [folded, setFolded] = useState(false);

  useEffect(() => {
    if (autoHide) setFolded(FOLDING_TABS.includes(tab));
  }, [autoHide, tab]);

  useEffect(() => {
    if (presenting && tab === 'dedup') setWorkspaceTab('settings');
  }, [presenting, tab]);

  const toggleAutoHide = (on: boolean) => {
    setAutoHide(on);
    writeKey(AUTOHIDE_KEY, on ? '1' : '0');
    if (!on) setFolded(false);
  };

  const projectId = useStore(caseStore, (m) => m.currentId);
  const caseDir = useOpenCaseDir();
  const registered = tab === 'case' ? undefined : views.workspaceTabs[tab];
  let body;
  if (tab === 'case') body = <Dashboard caseDir={caseDir} />;
  else body = <ViewSlot view={registered} props={{}} />;

  return (
    <div className={css.workspace} data-testid="workspace" data-tab={tab}>
      <WorkspaceMenu
        tab={tab}
        folded={folded}
        autoHide={autoHide}
        presenting={presenting}
        onBack={onBackToCases}
        onTab={goTab}
        onBlockedTab={() => editGuard()}
        onAutoHide={toggleAutoHide}
        onFold={() => setFolded(!folded)}
      />
      <div className={css.body} key={projectId}>
        {body}
      </div>
    </div>
  );
}
