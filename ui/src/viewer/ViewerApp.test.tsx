import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ErrorBoundary } from '../boot/ErrorBoundary';
import { setLanguage } from '../i18n/translate';
import { setBridge } from '../platform/bridge';
import { views } from '../shell/viewRegistry';
import { installFakeBridge } from '../testing/fakeBridge';
import { loadViewerView, ViewerApp } from './ViewerApp';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root;
let host: HTMLDivElement;
const registered = views.viewer;

beforeEach(() => {
  setLanguage('en-US');
  installFakeBridge();
  host = document.createElement('div');
  document.body.appendChild(host);
  root = createRoot(host);
});
afterEach(async () => {
  await act(async () => root.unmount());
  host.remove();
  views.viewer = registered;
  setBridge(null);
  vi.restoreAllMocks();
});

// The window's first render shows the view itself: a loading text shown first would hold the view
// back (React keeps a fallback up for a while once it has shown it).
describe('the viewer window application', () => {
  it('renders the loaded view at its first render, with the address props', async () => {
    views.viewer = async () => ({
      default: ({ projectId, shotId }) => <p data-testid="view">{`${projectId}#${shotId}`}</p>,
    });
    const load = await loadViewerView();
    act(() => root.render(<ViewerApp load={load} projectId="p1" shotId={7} />));
    expect(host.querySelector('[data-testid=view]')?.textContent).toBe('p1#7');
    expect(host.querySelector('.view-loading')).toBeNull();
  });

  it('says "not available" without a registered view, and shows a failed load as a crash', async () => {
    views.viewer = undefined;
    const none = await loadViewerView();
    act(() => root.render(<ViewerApp load={none} projectId="p1" shotId={7} />));
    expect(host.querySelector('[data-testid=view-unavailable]')).not.toBeNull();

    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    views.viewer = () => Promise.reject(new Error('chunk gone'));
    const failed = await loadViewerView();
    act(() =>
      root.render(
        <ErrorBoundary>
          <ViewerApp load={failed} projectId="p1" shotId={7} />
        </ErrorBoundary>,
      ),
    );
    expect(host.querySelector('.crash')?.textContent).toContain('chunk gone');
  });
});
