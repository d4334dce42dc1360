// The navigation guard: while background tasks are registered, a navigation waits for the user's
// confirmation in the leave dialog. At most one navigation is pending; a newer one replaces it.

type Navigation = () => void;

let running = 0;
let pending: Navigation | null = null;
const listeners = new Set<() => void>();

function notify(): void {
  for (const fn of [...listeners]) fn();
}

/** Registers a running background task; the returned function releases it (once). */
export function registerBackgroundTask(): () => void {
  running += 1;
  let released = false;
  return () => {
    if (released) return;
    released = true;
    running = Math.max(0, running - 1);
  };
}

/** Runs the navigation at once when no task runs; otherwise keeps it pending for the dialog. */
export function guardedNavigate(navigation: Navigation): void {
  if (running === 0) {
    navigation();
    return;
  }
  pending = navigation;
  notify();
}

export function confirmNavigation(): void {
  const nav = pending;
  pending = null;
  notify();
  nav?.();
}

export function cancelNavigation(): void {
  pending = null;
  notify();
}

export function hasPendingNavigation(): boolean {
  return pending !== null;
}

export function subscribePendingNavigation(fn: () => void): () => void {
  listeners.add(fn);
  return () => {
    listeners.delete(fn);
  };
}
