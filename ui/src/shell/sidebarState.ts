// The sidebar's stored flags and its auto-collapse rule.
import { readKey, writeKey } from '../platform/localStore';
import type { WorkspaceTab } from './navigation';

const COLLAPSED = 'qorvex.side.collapsed';
const AUTOHIDE = 'qorvex.side.autohide';
const HINTED = 'qorvex.side.autohide.hinted';

export type SidebarOverride = 'none' | 'collapsed' | 'expanded';

export const readCollapsed = () => readKey(COLLAPSED) === '1';
export const storeCollapsed = (on: boolean) => writeKey(COLLAPSED, on ? '1' : '0');
export const readAutoHide = () => readKey(AUTOHIDE) !== '0';
export const storeAutoHide = (on: boolean) => writeKey(AUTOHIDE, on ? '1' : '0');
export const readHinted = () => readKey(HINTED) === '1';
export const storeHinted = () => writeKey(HINTED, '1');

const COLLAPSING_TABS: readonly WorkspaceTab[] = ['player', 'classify', 'doc'];

/**
 * What auto-hide asks of the sidebar: collapsed on the workspace's player, classify and document
 * tabs, expanded on its other tabs; `null` (leave it) elsewhere, when auto-hide is off or the
 * user has set the sidebar by hand.
 */
export function autoCollapse(args: {
  autoHide: boolean;
  override: SidebarOverride;
  inWorkspace: boolean;
  tab: WorkspaceTab;
}): boolean | null {
  if (!args.autoHide || args.override !== 'none' || !args.inWorkspace) return null;
  return COLLAPSING_TABS.includes(args.tab);
}

/** Below this window width the document editor's three panes and toolbar need the sidebar's room. */
export const NARROW_WINDOW = 1024;

/**
 * Whether the window is too narrow for the sidebar beside the current view: the document tab in a
 * window narrower than `NARROW_WINDOW`. There the sidebar shows folded whatever its stored state,
 * and opens over the view instead of beside it.
 */
export const squeezesSidebar = (width: number, inWorkspace: boolean, tab: WorkspaceTab): boolean =>
  inWorkspace && tab === 'doc' && width < NARROW_WINDOW;
