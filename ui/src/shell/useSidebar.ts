// The sidebar's policy: collapsed or not (stored), auto-hide (stored) following the workspace tab
// unless the user set the sidebar by hand, the one-time auto-hide hint, and the strip along the
// left window edge that reopens a sidebar auto-hide has collapsed. In a window too narrow for the
// sidebar beside the current view it shows folded, and opening it lays it over the view for the
// moment (nothing is stored).
import { useEffect, useRef, useState } from 'react';
import { t } from '../i18n/translate';
import { notify } from '../views/common/notices';
import type { WorkspaceTab } from './navigation';
import {
  autoCollapse,
  squeezesSidebar,
  readAutoHide,
  readCollapsed,
  readHinted,
  storeAutoHide,
  storeCollapsed,
  storeHinted,
  type SidebarOverride,
} from './sidebarState';

const HINT_MS = 3200;
const EDGE_REST_MS = 320;

function useWindowWidth(): number {
  const [width, setWidth] = useState(() => window.innerWidth);
  useEffect(() => {
    const changed = () => setWidth(window.innerWidth);
    window.addEventListener('resize', changed);
    return () => window.removeEventListener('resize', changed);
  }, []);
  return width;
}

export function useSidebar(inWorkspace: boolean, tab: WorkspaceTab) {
  const [collapsed, setCollapsed] = useState(readCollapsed);
  const [autoHide, setAutoHide] = useState(readAutoHide);
  const [override, setOverride] = useState<SidebarOverride>('none');
  const edgeTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const squeezed = squeezesSidebar(useWindowWidth(), inWorkspace, tab);
  // Opened over the view while squeezed; closed again when the view or the window changes.
  const [over, setOver] = useState(false);
  useEffect(() => setOver(false), [squeezed, inWorkspace, tab]);

  useEffect(() => {
    const wanted = autoCollapse({ autoHide, override, inWorkspace, tab });
    if (wanted !== null) setCollapsed(wanted);
  }, [autoHide, override, inWorkspace, tab]);

  useEffect(() => () => clearTimeout(edgeTimer.current), []);

  /** Collapsing or expanding by hand overrides auto-hide; expanding by hand also turns it off. */
  const setByHand = (next: boolean) => {
    if (squeezed) {
      setOver(!next);
      return;
    }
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
      notify('info', t('app.side.auto.hint'), { shownMs: HINT_MS, key: 'auto-hide-hint' });
      storeHinted();
    }
  };

  return {
    collapsed: squeezed ? !over : collapsed,
    /** The sidebar lies over the view (opened in a window too narrow for it). */
    over: squeezed && over,
    autoHide,
    /** Whether the reopening strip along the left edge is there. */
    edgeStrip: !squeezed && collapsed && autoHide && override === 'none',
    setByHand,
    toggleAutoHide,
    edgeEnter: () => (edgeTimer.current = setTimeout(() => setCollapsed(false), EDGE_REST_MS)),
    edgeLeave: () => clearTimeout(edgeTimer.current),
  };
}
