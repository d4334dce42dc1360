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
