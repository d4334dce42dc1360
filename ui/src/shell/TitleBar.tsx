// The frame's own title bar: a drag region (its empty parts drag the window), the expand button
// while the sidebar is collapsed, the page title or the open case's name, the zoom selector, the
// presentation button and badge, and, outside macOS, the window buttons.
import { useState, type MouseEvent } from 'react';
import { useI18n } from '../i18n/useI18n';
import { shell } from '../platform/shell';
import { ZOOM_STEPS } from './zoom';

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

const INTERACTIVE = 'button, select, input, a, label';

function startDrag(e: MouseEvent<HTMLElement>): void {
  if (e.button !== 0 || (e.target as Element).closest(INTERACTIVE)) return;
  void shell.startDragging().catch(() => {});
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
  return (
    <header className="titlebar" onMouseDown={startDrag} style={{ paddingLeft: leftPad }}>
      {p.collapsed && (
        <button type="button" className="tb-expand" onClick={p.onExpand} aria-label={t('app.side.expand')}>
          »
        </button>
      )}
      {p.title && <span className="tb-title">{p.title}</span>}
      {p.caseName && (
        <span className="tb-case">
          {p.showCaseSeparator && <span className="tb-sep">›</span>}
          {p.caseName}
        </span>
      )}
      <span className="tb-drag" />
      <label className="tb-zoom">
        {t('app.zoom.label')}
        <select value={String(p.zoom)} onChange={(e) => p.onZoom(Number(e.target.value))}>
          {ZOOM_STEPS.map((z) => (
            <option key={z} value={String(z)}>
              {Math.round(z * 100)}%
            </option>
          ))}
        </select>
      </label>
      <button type="button" className="tb-demo" data-testid="presentation" title={t('demo.toggle.title')} onClick={p.onTogglePresenting}>
        {t(p.presenting ? 'demo.on' : 'demo.off')}
      </button>
      {p.presenting && <span className="tb-badge">{t('demo.badge')}</span>}
      {!p.isMac && (
        <span className="tb-window">
          <button type="button" onClick={() => void shell.minimize().catch(() => {})} title={t('app.window.minimize')}>
            ─
          </button>
          <button type="button" onClick={() => void toggleMaximize()} title={t('app.window.maximize')}>
            {maximized ? '❐' : '□'}
          </button>
          <button type="button" className="close" onClick={() => void shell.close().catch(() => {})} title={t('app.window.close')}>
            ✕
          </button>
        </span>
      )}
    </header>
  );
}
