// The views that the frame and the viewer window show. Each view module registers itself here as
// a lazily loaded component when it lands; a slot without a view shows that it is not available yet.
import type { ComponentType } from 'react';
import type { LazyView } from './lazyView';
import type { WorkspaceTab } from './navigation';

type Lazy<P = object> = LazyView<P>;

export interface ViewRegistry {
  cases?: Lazy<{ onOpenWorkspace: () => void }>;
  workspace?: Lazy<{ tab: WorkspaceTab; onBackToCases: () => void }>;
  toolbox?: Lazy;
  settings?: Lazy;
  help?: Lazy;
  guide?: Lazy<{ onClose: () => void }>;
  agreement?: Lazy<{ tab: 'terms' | 'privacy'; onClose: () => void }>;
  /** The first-run steps shown over the frame once the case library is ready. */
  firstRun?: Lazy;
  /** Loads the viewer window's view, which the window awaits before its first render. */
  viewer?: () => Promise<{ default: ComponentType<{ projectId: string; shotId: number }> }>;
  /** Bodies of the case workspace's tabs by tab key; each works on the current project. */
  workspaceTabs: Partial<Record<WorkspaceTab, Lazy>>;
  /** Opens the case library at start; may answer a warning to show as a banner. */
  initCaseLibrary?: () => Promise<{ warning?: string } | void>;
}

export const views: ViewRegistry = { workspaceTabs: {} };
