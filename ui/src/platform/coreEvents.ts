// Events from the core. The core calls `window.__vellicorEvent(name, payload)` in every window;
// `installCoreEvents` puts that function in place at boot and `listenCore` subscribes to one name.
// Listeners are called in subscription order; a throwing listener does not stop the others.

type CoreListener = (payload: unknown) => void;

const listeners = new Map<string, Set<CoreListener>>();
let installed = false;

function deliver(name: string, payload: unknown): void {
  for (const fn of [...(listeners.get(name) ?? [])]) {
    try {
      fn(payload);
    } catch (e) {
      console.error(`[core-event] listener of ${name} failed`, e);
    }
  }
}

/** Installs the delivery function once; later calls leave whatever is in place. */
export function installCoreEvents(): void {
  if (installed) return;
  installed = true;
  (window as unknown as { __vellicorEvent: typeof deliver }).__vellicorEvent = deliver;
}

/** Subscribes to a core event; returns the unsubscribe function. */
export function listenCore(name: string, fn: CoreListener): () => void {
  installCoreEvents();
  let set = listeners.get(name);
  if (!set) listeners.set(name, (set = new Set()));
  set.add(fn);
  return () => {
    set.delete(fn);
  };
}
