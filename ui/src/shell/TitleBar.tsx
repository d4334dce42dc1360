// The frame's own title bar: a drag region (its empty parts drag the window, a double click
// maximises it), the expand button while the sidebar is collapsed, the page title or the open
// case's name, the zoom selector, the presentation button and badge, and, outside macOS, the
// window buttons.
import { useState } from 'react';
import { ignoreFailure } from '../api/ignoreFailure';
import { useI18n } from '../i18n/useI18n';
import { shell } from '../platform/shell';
import { doubleClickTitleBar, pressTitleBar } from './windowDrag';
import { nearestZoomStep, ZOOM_STEPS } from './zoom';

export interface TitleBarProps {
  title: string | null;
  caseName: string | null;
  showCaseSeparator: boolean;
  collapsed: boolean;
  zoom: number;
  presenting: boolean;
  isMac: boolean;
  onExpand: () => void;
  onZoom: (factor: number) => void;
  onTogglePresenting: () => void;
}

export function TitleBar(p: TitleBarProps) {
  const { t } = useI18n();
  const [maximized, setMaximized] = useState(false);
  const toggleMaximize = async () => {
    try {
      await shell.toggleMaximize();
      setMaximized(await shell.isMaximized());
    } catch {
      // The window keeps its state; the button keeps its icon.
    }
  };
  const leftPad = p.isMac ? (p.collapsed ? 86 : 12) / p.zoom : 12;
  // A factor between the steps is shown as its nearest step; choosing any listed step applies it.
  const offStep = !(ZOOM_STEPS as readonly number[]).includes(p.zoom);
  return (
    <header
      className="titlebar"
      onMouseDown={pressTitleBar}
      onDoubleClick={p.isMac ? undefined : (e) => doubleClickTitleBar(e, () => void toggleMaximize())}
      style={{ paddingLeft: leftPad }}
    >
      {p.collapsed && (
        <button type="button" className="tb-expand" onClick={p.onExpand} aria-label={t('app.side.expand')}>
          »
        </button>
      )}
      {p.title && (
        <span className="tb-title" title={p.title}>
          {p.title}
        </span>
      )}
      {p.caseName && (
        <span className="tb-case" title={p.caseName}>
          {p.showCaseSeparator && <span className="tb-sep">›</span>}
          {p.caseName}
        </span>
      )}
      <span className="tb-drag" />
      <label className="tb-zoom">
        {t('app.zoom.label')}
        <select value={String(p.zoom)} onChange={(e) => p.onZoom(Number(e.target.value))}>
          {offStep && (
            <option value={String(p.zoom)} hidden>
              {Math.round(nearestZoomStep(p.zoom) * 100)}%
            </option>
          )}
          {ZOOM_STEPS.map((z) => (
            <option key={z} value={String(z)}>
              {Math.round(z * 100)}%
            </option>
          ))}
        </select>
      </label>
      <button
        type="button"
        className="tb-demo"
        data-testid="presentation"
        title={t('demo.toggle.title')}
        onClick={p.onTogglePresenting}
      >
        {t(p.presenting ? 'demo.on' : 'demo.off')}
      </button>
      {p.presenting && <span className="tb-badge">{t('demo.badge')}</span>}
      {!p.isMac && (
        <span className="tb-window">
          <button
            type="button"
            onClick={() => void ignoreFailure(shell.minimize(), 'the window stays as it is')}
            title={t('app.window.minimize')}
          >
            ─
          </button>
          <button type="button" onClick={() => void toggleMaximize()} title={t('app.window.maximize')}>
            {maximized ? '❐' : '□'}
          </button>
          <button
            type="button"
            className="close"
            onClick={() => void ignoreFailure(shell.close(), 'the window may already be closing')}
            title={t('app.window.close')}
          >
            ✕
          </button>
        </span>
      )}
    </header>
  );
}
