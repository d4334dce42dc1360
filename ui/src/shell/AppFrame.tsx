// The application frame of the main window: sidebar, title bar, the content area with the current
// page's view (from the navigation store), and the overlays with the page's notice host. Its policies live in hooks: start-up
// (useFrameStart), sidebar (useSidebar), release information (useReleaseInfo), zoom and language
// (useAppliedSettings) and the page events it answers (useFrameEvents).
import { useEffect } from 'react';
import { useI18n } from '../i18n/useI18n';
import { isMacUserAgent } from '../platform/shell';
import { useCaseInfo } from '../stores/caseHooks';
import { useStore } from '../stores/createStore';
import { FrameOverlays } from './FrameOverlays';
import { preloadViews } from './lazyView';
import { goPage, goWorkspace, navigationStore, type Page } from './navigation';
import { editGuard, presentationStore, togglePresenting } from './presentation';
import { Sidebar } from './Sidebar';
import { TitleBar } from './TitleBar';
import { useAppliedSettings } from './useAppliedSettings';
import { useFrameEvents } from './useFrameEvents';
import { useFrameStart } from './useFrameStart';
import { useReleaseInfo } from './useReleaseInfo';
import { useSidebar } from './useSidebar';
import { Loading, ViewSlot } from './ViewSlot';
import { views } from './viewRegistry';

const PAGE_TITLES: Record<Page, string> = {
  cases: 'app.module.cases',
  toolbox: 'app.module.toolbox',
  settings: 'app.module.settings',
  help: 'app.help.center',
};

const backToCases = () => goPage('cases');
const openWorkspace = () => goWorkspace();

export function AppFrame() {
  const { t } = useI18n();
  const isMac = isMacUserAgent();
  const { page, inWorkspace, tab } = useStore(navigationStore);
  const presenting = useStore(presentationStore);
  const caseInfo = useCaseInfo();
  const { libraryReady } = useFrameStart();
  const release = useReleaseInfo(isMac);
  const { overlay, closeOverlay } = useFrameEvents(release.refreshContact);
  const { zoom, chooseZoom } = useAppliedSettings();
  const side = useSidebar(page === 'cases' && inWorkspace, tab);

  const showWorkspace = page === 'cases' && inWorkspace && !!caseInfo;
  // The workspace's code, loaded while the library waits for a case to be opened.
  useEffect(() => (libraryReady ? preloadViews([views.workspace]) : undefined), [libraryReady]);

  let content;
  if (page === 'cases' && !libraryReady) content = <Loading textKey="app.loading.case" />;
  else if (showWorkspace) content = <ViewSlot view={views.workspace} props={{ tab, onBackToCases: backToCases }} />;
  else if (page === 'cases') content = <ViewSlot view={views.cases} props={{ onOpenWorkspace: openWorkspace }} />;
  else content = <ViewSlot view={views[page]} props={{}} />;

  return (
    <div className="frame">
      {side.over && <div className="side-spacer" />}
      <Sidebar
        collapsed={side.collapsed}
        over={side.over}
        autoHide={side.autoHide}
        caseOpen={!!caseInfo}
        page={page}
        inWorkspace={showWorkspace}
        tab={tab}
        presenting={presenting}
        updateVersion={release.update?.version ?? null}
        macTopGap={isMac}
        onToggleCollapsed={() => side.setByHand(!side.collapsed)}
        onToggleAutoHide={side.toggleAutoHide}
        onPage={goPage}
        onWorkspace={goWorkspace}
        onBlockedTab={() => editGuard()}
      />
      {side.edgeStrip && <div className="edge-strip" onMouseEnter={side.edgeEnter} onMouseLeave={side.edgeLeave} />}
      <div className="frame-main">
        <TitleBar
          title={showWorkspace ? null : t(PAGE_TITLES[page])}
          caseName={page === 'cases' && caseInfo ? caseInfo.name : null}
          showCaseSeparator={!showWorkspace}
          collapsed={side.collapsed}
          zoom={zoom}
          presenting={presenting}
          isMac={isMac}
          onExpand={() => side.setByHand(false)}
          onZoom={chooseZoom}
          onTogglePresenting={togglePresenting}
        />
        <main className="content" data-page={page} data-level={showWorkspace ? 'workspace' : 'cases'}>
          {content}
        </main>
      </div>
      <FrameOverlays
        overlay={overlay}
        onClose={closeOverlay}
        version={release.version}
        update={release.update}
        contact={release.contact}
        libraryReady={libraryReady}
      />
    </div>
  );
}
