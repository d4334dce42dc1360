// Where the main window is: the page, within the cases page the level (case library or the open
// case's workspace), the workspace tab shared by the sidebar and the workspace, and the settings
// section last asked for. One store; the transitions are pure functions of it. Navigations the
// user starts go through the navigation guard; the settings request of `qorvex:goto-app-settings`
// switches directly.
import { emitPageEvent, PAGE_EVENTS } from '../events/pageEvents';
import { caseStore } from '../stores/caseState';
import { createStore } from '../stores/createStore';
import { guardedNavigate } from './navGuard';

export const WORKSPACE_TABS = ['case', 'settings', 'player', 'dedup', 'classify', 'doc'] as const;
export type WorkspaceTab = (typeof WORKSPACE_TABS)[number];
export type Page = 'cases' | 'toolbox' | 'settings' | 'help';

export interface Navigation {
  page: Page;
  /** On the cases page: the open case's workspace rather than the case library. */
  inWorkspace: boolean;
  tab: WorkspaceTab;
  /** The settings section to bring into view; `seq` tells two requests for the same one apart. */
  settingsSection: { id: string; seq: number } | null;
}

export const INITIAL_NAVIGATION: Navigation = {
  page: 'cases',
  inWorkspace: false,
  tab: 'settings',
  settingsSection: null,
};

export const navigationStore = createStore<Navigation>(INITIAL_NAVIGATION);

// --- transitions -----------------------------------------------------------------------------

export const toPage = (n: Navigation, page: Page): Navigation => ({ ...n, page, inWorkspace: false });

export const toWorkspace = (n: Navigation, tab?: WorkspaceTab): Navigation => ({
  ...n,
  page: 'cases',
  inWorkspace: true,
  tab: tab ?? n.tab,
});

export const toTab = (n: Navigation, tab: WorkspaceTab): Navigation => (n.tab === tab ? n : { ...n, tab });

export const toSettingsSection = (n: Navigation, id: string): Navigation => ({
  ...toPage(n, 'settings'),
  settingsSection: { id, seq: (n.settingsSection?.seq ?? 0) + 1 },
});

/** The workspace level is left when no case is open any more. */
export const withoutCase = (n: Navigation): Navigation => (n.inWorkspace ? { ...n, inWorkspace: false } : n);

// --- actions ---------------------------------------------------------------------------------

export const workspaceTab = (): WorkspaceTab => navigationStore.get().tab;

/** Switches the workspace tab at once (the workspace's own rules; user clicks go through `goTab`). */
export function setWorkspaceTab(tab: WorkspaceTab): void {
  navigationStore.update((n) => toTab(n, tab));
}

export function goPage(page: Page): void {
  guardedNavigate(() => navigationStore.update((n) => toPage(n, page)));
}

export function goWorkspace(tab?: WorkspaceTab): void {
  guardedNavigate(() => navigationStore.update((n) => toWorkspace(n, tab)));
}

export function goTab(tab: WorkspaceTab): void {
  guardedNavigate(() => setWorkspaceTab(tab));
}

/** The open case's workspace on that tab, or the case list when no case is open. */
export function goCaseTab(tab: WorkspaceTab): void {
  if (caseStore.get().open) goWorkspace(tab);
  else goPage('cases');
}

/** Opens the settings page on a section and names it with `qorvex:settings-section`. */
export function openAppSettings(section: string): void {
  navigationStore.update((n) => toSettingsSection(n, section));
  emitPageEvent(PAGE_EVENTS.settingsSection, { section });
}

/** The settings page calls this once it has brought the requested section into view. */
export function settingsSectionShown(): void {
  navigationStore.update((n) => (n.settingsSection ? { ...n, settingsSection: null } : n));
}

caseStore.subscribe(() => {
  if (!caseStore.get().open) navigationStore.update(withoutCase);
});
