// Tracked writes: commands started without waiting, registered until they settle, so that
// opening, closing or relocating can first wait for every one of them.

const pending = new Set<Promise<unknown>>();

/** Registers the promise until it settles (either way) and returns it. */
export function trackWrite<T>(promise: Promise<T>): Promise<T> {
  const settled = promise.then(
    () => undefined,
    () => undefined,
  );
  pending.add(settled);
  void settled.then(() => pending.delete(settled));
  return promise;
}

/** Waits until no tracked write is left, including writes registered while waiting. */
export async function settleTrackedWrites(): Promise<void> {
  while (pending.size > 0) await Promise.all([...pending]);
}
