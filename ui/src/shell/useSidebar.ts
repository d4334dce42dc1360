// The sidebar's policy: collapsed or not (stored), auto-hide (stored) following the workspace tab
// unless the user set the sidebar by hand, the one-time auto-hide hint, and the strip along the
// left window edge that reopens a sidebar auto-hide has collapsed.
import { useEffect, useRef, useState } from 'react';
import { t } from '../i18n/translate';
import { notify } from '../views/common/notices';
import type { WorkspaceTab } from './navigation';
import {
  autoCollapse,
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

export function useSidebar(inWorkspace: boolean, tab: WorkspaceTab) {
  const [collapsed, setCollapsed] = useState(readCollapsed);
  const [autoHide, setAutoHide] = useState(readAutoHide);
  const [override, setOverride] = useState<SidebarOverride>('none');
  const edgeTimer = useRef<ReturnType<typeof setTimeout>>(undefined);

  useEffect(() => {
    const wanted = autoCollapse({ autoHide, override, inWorkspace, tab });
    if (wanted !== null) setCollapsed(wanted);
  }, [autoHide, override, inWorkspace, tab]);

  useEffect(() => () => clearTimeout(edgeTimer.current), []);

  /** Collapsing or expanding by hand overrides auto-hide; expanding by hand also turns it off. */
  const setByHand = (next: boolean) => {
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
    collapsed,
    autoHide,
    /** Whether the reopening strip along the left edge is there. */
    edgeStrip: collapsed && autoHide && override === 'none',
    setByHand,
    toggleAutoHide,
    edgeEnter: () => (edgeTimer.current = setTimeout(() => setCollapsed(false), EDGE_REST_MS)),
    edgeLeave: () => clearTimeout(edgeTimer.current),
  };
}
