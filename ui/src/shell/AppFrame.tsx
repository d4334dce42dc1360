// The application frame of the main window: sidebar, title bar, the content area with the current
// page's view, the overlays (leave dialog, version and contact panels) and the page's notice host,
// which also shows the presentation refusal, the auto-hide hint and the start-up warning. It starts
// the case library, fetches the release information and applies the interface zoom.
import { Suspense, useCallback, useEffect, useRef, useState, useSyncExternalStore } from 'react';
import { reportDiagnostic } from '../api/diagnostics';
import { onPageEvent, emitPageEvent, PAGE_EVENTS } from '../events/pageEvents';
import { resolveLanguage } from '../i18n/languages';
import { currentLanguage, setLanguage, t as translate } from '../i18n/translate';
import { useI18n } from '../i18n/useI18n';
import { removeKey } from '../platform/localStore';
import { isMacUserAgent, shell } from '../platform/shell';
import { readSettings, updateSettings } from '../settings/settings';
import { currentCaseInfo } from '../stores/caseStore';
import { useCaseInfo } from '../stores/caseHooks';
import { AboutPanel, type KnownUpdate } from './AboutPanel';
import { ConfirmDialog } from '../views/common/ConfirmDialog';
import { NoticeHost } from '../views/common/Notices';
import { notify } from '../views/common/notices';
import { ContactPanel } from './ContactPanel';
import { cancelNavigation, confirmNavigation, guardedNavigate, hasPendingNavigation, subscribePendingNavigation } from './navGuard';
import { Panel } from './Panel';
import { editGuard, isPresenting, subscribePresenting, togglePresenting } from './presentation';
import { Sidebar, type Page } from './Sidebar';
import {
  autoCollapse, readAutoHide, readCollapsed, readHinted, storeAutoHide, storeCollapsed, storeHinted, type SidebarOverride,
} from './sidebarState';
import { compareVersions, fetchSoftwareInfo, isStale, latestRelease, softwareInfo } from './softwareInfo';
import { TitleBar } from './TitleBar';
import { Loading, Unavailable, ViewSlot } from './ViewSlot';
import { views } from './viewRegistry';
import { setWorkspaceTab, subscribeWorkspaceTab, workspaceTab, type WorkspaceTab } from './workspaceTab';
import { applyZoom, normalizeZoom } from './zoom';

const PAGE_TITLES: Record<Page, string> = {
  cases: 'app.module.cases',
  toolbox: 'app.module.toolbox',
  settings: 'app.module.settings',
  help: 'app.help.center',
};

type Overlay = { kind: 'about' } | { kind: 'contact' } | { kind: 'guide' } | { kind: 'agreement'; tab: 'terms' | 'privacy' } | null;

const showDemoBlocked = () => notify('info', translate('demo.readonly.toast'), { shownMs: 1800, key: 'demo-blocked' });

export function AppFrame() {
  const { t } = useI18n();
  const isMac = isMacUserAgent();
  const [page, setPage] = useState<Page>('cases');
  const [inWorkspace, setInWorkspace] = useState(false);
  const tab = useSyncExternalStore(subscribeWorkspaceTab, workspaceTab);
  const presenting = useSyncExternalStore(subscribePresenting, isPresenting);
  const pendingNavigation = useSyncExternalStore(subscribePendingNavigation, hasPendingNavigation);
  const caseInfo = useCaseInfo();
  const [collapsed, setCollapsed] = useState(readCollapsed);
  const [autoHide, setAutoHide] = useState(readAutoHide);
  const [override, setOverride] = useState<SidebarOverride>('none');
  const [zoom, setZoom] = useState(() => normalizeZoom(readSettings().uiZoom));
  const [libraryReady, setLibraryReady] = useState(!views.initCaseLibrary);
  const [version, setVersion] = useState<string | null>(null);
  const [update, setUpdate] = useState<KnownUpdate | null>(null);
  const [contact, setContact] = useState(softwareInfo().contact);
  const [overlay, setOverlay] = useState<Overlay>(null);
  const edgeTimer = useRef<ReturnType<typeof setTimeout>>(undefined);

  // Start of the frame (once).
  useEffect(() => {
    removeKey('qorvex.trust.title.');
    if (views.initCaseLibrary) {
      views
        .initCaseLibrary()
        .then((r) => {
          if (r?.warning) notify('info', r.warning);
        })
        .catch((e: unknown) => {
          console.error(e);
          void reportDiagnostic('BOOT_DB_OPEN_FAILED', String(e));
        })
        .finally(() => setLibraryReady(true));
    }
    void Promise.all([fetchSoftwareInfo(), shell.appVersion().catch(() => null)]).then(([info, running]) => {
      setContact(info.contact);
      if (typeof running !== 'string') return;
      setVersion(running);
      const latest = latestRelease(info.version, isMac);
      if (latest.version && compareVersions(latest.version, running) > 0) {
        const notes = typeof info.version.release_notes === 'string' ? info.version.release_notes : '';
        setUpdate({ version: latest.version, url: latest.url, notes });
      }
    });
  }, [isMac]);

  useEffect(() => {
    void applyZoom(zoom);
  }, [zoom]);

  // Auto-hide follows the workspace tab unless the user set the sidebar by hand.
  useEffect(() => {
    const wanted = autoCollapse({ autoHide, override, inWorkspace: page === 'cases' && inWorkspace, tab });
    if (wanted !== null) setCollapsed(wanted);
  }, [autoHide, override, page, inWorkspace, tab]);

  useEffect(() => {
    if (!caseInfo) setInWorkspace(false);
  }, [caseInfo]);

  const openContact = useCallback(() => {
    setOverlay({ kind: 'contact' });
    if (isStale()) void fetchSoftwareInfo().then((info) => setContact(info.contact));
  }, []);

  useEffect(() => {
    const offs = [
      onPageEvent(PAGE_EVENTS.gotoAppSettings, (detail) => {
        const section = (detail as { section?: unknown } | undefined)?.section;
        setPage('settings');
        setTimeout(() => emitPageEvent(PAGE_EVENTS.settingsSection, { section: typeof section === 'string' ? section : 'lang' }), 60);
      }),
      onPageEvent(PAGE_EVENTS.openGuide, () => setOverlay({ kind: 'guide' })),
      onPageEvent(PAGE_EVENTS.helpContact, openContact),
      onPageEvent(PAGE_EVENTS.helpVersion, () => setOverlay({ kind: 'about' })),
      onPageEvent(PAGE_EVENTS.openAgreement, (detail) => setOverlay({ kind: 'agreement', tab: detail === 'privacy' ? 'privacy' : 'terms' })),
      onPageEvent(PAGE_EVENTS.demoBlocked, showDemoBlocked),
      // From outside the workspace (the help centre) these lead to the open case's tab, or to the
      // case list when no case is open; inside it the workspace switches the tab itself.
      onPageEvent(PAGE_EVENTS.gotoPlayer, () => goCaseTab('player')),
      onPageEvent(PAGE_EVENTS.gotoAssemble, () => goCaseTab('doc')),
      onPageEvent(PAGE_EVENTS.settings, () => {
        const s = readSettings();
        setZoom(normalizeZoom(s.uiZoom));
        if (resolveLanguage(s.locale, navigator.language) !== currentLanguage()) setLanguage(s.locale);
      }),
    ];
    return () => offs.forEach((off) => off());
  }, [openContact]);

  const setCollapsedByHand = (next: boolean) => {
    setCollapsed(next);
    setOverride(next ? 'collapsed' : 'expanded');
    storeCollapsed(next);
    if (!next) {
      setAutoHide(false);
      storeAutoHide(false);
    }
  };

  const toggleAutoHide = () => {
    const next = !autoHide;
    setAutoHide(next);
    storeAutoHide(next);
    if (!next) return;
    setOverride('none');
    if (!readHinted()) {
      notify('info', t('app.side.auto.hint'), { shownMs: 3200, key: 'auto-hide-hint' });
      storeHinted();
    }
  };

  const goPage = (next: Page) =>
    guardedNavigate(() => {
      setPage(next);
      setInWorkspace(false);
    });
  const goWorkspace = (next?: WorkspaceTab) =>
    guardedNavigate(() => {
      setPage('cases');
      setInWorkspace(true);
      if (next) setWorkspaceTab(next);
    });

  const goCaseTab = (next: WorkspaceTab) => (currentCaseInfo() ? goWorkspace(next) : goPage('cases'));

  const chooseZoom = (factor: number) => {
    const z = normalizeZoom(factor);
    setZoom(z);
    updateSettings({ uiZoom: z });
  };

  const showWorkspace = page === 'cases' && inWorkspace && !!caseInfo;
  const edgeStrip = collapsed && autoHide && override === 'none';

  let content;
  if (page === 'cases' && !libraryReady) content = <Loading textKey="app.loading.case" />;
  else if (showWorkspace) content = <ViewSlot view={views.workspace} props={{ tab, onBackToCases: () => goPage('cases') }} />;
  else if (page === 'cases') content = <ViewSlot view={views.cases} props={{ onOpenWorkspace: () => goWorkspace() }} />;
  else content = <ViewSlot view={views[page]} props={{}} />;

  const closeOverlay = () => setOverlay(null);
  const FirstRunView = views.firstRun;

  return (
    <div className="frame">
      <Sidebar
        collapsed={collapsed}
        autoHide={autoHide}
        caseOpen={!!caseInfo}
        page={page}
        inWorkspace={showWorkspace}
        tab={tab}
        presenting={presenting}
        updateVersion={update?.version ?? null}
        macTopGap={isMac}
        onToggleCollapsed={() => setCollapsedByHand(!collapsed)}
        onToggleAutoHide={toggleAutoHide}
        onPage={goPage}
        onWorkspace={goWorkspace}
        onBlockedTab={() => editGuard()}
      />
      {edgeStrip && (
        <div
          className="edge-strip"
          onMouseEnter={() => (edgeTimer.current = setTimeout(() => setCollapsed(false), 320))}
          onMouseLeave={() => clearTimeout(edgeTimer.current)}
        />
      )}
      <div className="frame-main">
        <TitleBar
          title={showWorkspace ? null : t(PAGE_TITLES[page])}
          caseName={page === 'cases' && caseInfo ? caseInfo.name : null}
          showCaseSeparator={!showWorkspace}
          collapsed={collapsed}
          zoom={zoom}
          presenting={presenting}
          isMac={isMac}
          onExpand={() => setCollapsedByHand(false)}
          onZoom={chooseZoom}
          onTogglePresenting={togglePresenting}
        />
        <main className="content" data-page={page} data-level={showWorkspace ? 'workspace' : 'cases'}>
          {content}
        </main>
      </div>
      {pendingNavigation && (
        <ConfirmDialog
          title={t('app.navguard.title')}
          message={t('app.navguard.message')}
          confirmText={t('app.navguard.confirm')}
          cancelText={t('app.navguard.cancel')}
          danger={false}
          onConfirm={confirmNavigation}
          onCancel={cancelNavigation}
        />
      )}
      {overlay?.kind === 'about' && <AboutPanel version={version} update={update} onClose={closeOverlay} />}
      {overlay?.kind === 'contact' && <ContactPanel contact={contact} onClose={closeOverlay} />}
      {overlay?.kind === 'guide' &&
        (views.guide ? (
          <ViewSlot view={views.guide} props={{ onClose: closeOverlay }} />
        ) : (
          <Panel title={t('app.help.center')} onClose={closeOverlay}>
            <Unavailable />
          </Panel>
        ))}
      {overlay?.kind === 'agreement' &&
        (views.agreement ? (
          <ViewSlot view={views.agreement} props={{ tab: overlay.tab, onClose: closeOverlay }} />
        ) : (
          <Panel title={t(overlay.tab === 'privacy' ? 'app.agreement.privacy' : 'app.agreement.terms')} onClose={closeOverlay}>
            <Unavailable />
          </Panel>
        ))}
      {libraryReady && FirstRunView && (
        <Suspense fallback={null}>
          <FirstRunView />
        </Suspense>
      )}
      <NoticeHost />
    </div>
  );
}
