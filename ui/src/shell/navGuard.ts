// The navigation guard: while background tasks are registered, a navigation waits for the user's
// confirmation in the leave dialog. At most one navigation is pending; a newer one replaces it.
import { createStore } from '../stores/createStore';

type Navigation = () => void;

export interface GuardState {
  /** Running background tasks (never below 0). */
  running: number;
  pending: Navigation | null;
}

export const navGuardStore = createStore<GuardState>({ running: 0, pending: null });

/** Registers a running background task; the returned function releases it (once). */
export function registerBackgroundTask(): () => void {
  navGuardStore.update((s) => ({ ...s, running: s.running + 1 }));
  let released = false;
  return () => {
    if (released) return;
    released = true;
    navGuardStore.update((s) => ({ ...s, running: Math.max(0, s.running - 1) }));
  };
}

/** Runs the navigation at once when no task runs; otherwise keeps it pending for the dialog. */
export function guardedNavigate(navigation: Navigation): void {
  if (navGuardStore.get().running === 0) {
    navigation();
    return;
  }
  navGuardStore.update((s) => ({ ...s, pending: navigation }));
}

export function confirmNavigation(): void {
  const nav = navGuardStore.get().pending;
  navGuardStore.update((s) => ({ ...s, pending: null }));
  nav?.();
}

export function cancelNavigation(): void {
  navGuardStore.update((s) => (s.pending ? { ...s, pending: null } : s));
}

export function hasPendingNavigation(): boolean {
  return navGuardStore.get().pending !== null;
}
