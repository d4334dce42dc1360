// The workspace tab shared by the frame's sidebar and the case workspace.

export const WORKSPACE_TABS = ['case', 'settings', 'player', 'dedup', 'classify', 'doc'] as const;
export type WorkspaceTab = (typeof WORKSPACE_TABS)[number];

let current: WorkspaceTab = 'settings';
const listeners = new Set<() => void>();

export function workspaceTab(): WorkspaceTab {
  return current;
}

export function setWorkspaceTab(tab: WorkspaceTab): void {
  if (tab === current) return;
  current = tab;
  for (const fn of [...listeners]) fn();
}

export function subscribeWorkspaceTab(fn: () => void): () => void {
  listeners.add(fn);
  return () => {
    listeners.delete(fn);
  };
}
