// Boot of the page: fallbacks, boot-error report, `app_ready`, input filters, core events, the
// close hook and language (its dictionaries fetched before the first render), then the viewer application (viewer window) or the application frame (main window).
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { api } from './api/commands';
import { ignoreFailure } from './api/ignoreFailure';
import { ErrorBoundary } from './boot/ErrorBoundary';
import { reportBootErrors } from './boot/bootErrors';
import { installInputFilters } from './boot/inputFilters';
import { installPolyfills } from './boot/polyfills';
import { initLanguage } from './i18n/translate';
import { installCoreEvents } from './platform/coreEvents';
import { shell } from './platform/shell';
import { installWindowClosing } from './platform/windowClosing';
import { AppFrame } from './shell/AppFrame';
import { installUnloadClose } from './stores/caseStore';
import './styles.css';
import './views/register';
import { loadViewerView, ViewerApp } from './viewer/ViewerApp';

async function isViewerWindow(query: URLSearchParams): Promise<boolean> {
  if (query.get('view') === 'viewer') return true;
  try {
    return (await shell.windowLabel()) === 'viewer';
  } catch {
    return false;
  }
}

async function boot(): Promise<void> {
  installPolyfills();
  installCoreEvents();
  installWindowClosing();
  reportBootErrors();
  void ignoreFailure(api.appReady(), 'the start-up watchdog then reports a page that never got ready');
  installInputFilters();
  await initLanguage();
  const query = new URLSearchParams(window.location.search);
  const viewer = await isViewerWindow(query);
  if (!viewer) installUnloadClose();
  const viewerView = viewer ? await loadViewerView() : null;
  const shotId = Number(query.get('shot') ?? 0);
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <ErrorBoundary>
        {viewer ? (
          <ViewerApp
            load={viewerView}
            projectId={query.get('project') ?? ''}
            shotId={Number.isFinite(shotId) ? shotId : 0}
          />
        ) : (
          <AppFrame />
        )}
      </ErrorBoundary>
    </StrictMode>,
  );
}

void boot();
