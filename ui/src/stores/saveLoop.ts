// A background save loop: `markDirty` starts it; while the dirty flag is set it clears the flag
// and runs one save. Changes during a save set the flag again, so the loop runs once more with
// the latest state. At most one loop runs at a time; failures are logged and not retried.

export interface SaveLoop {
  markDirty(): void;
  clearDirty(): void;
  /** Starts the loop when needed and waits until it has finished. */
  drain(): Promise<void>;
}

export function createSaveLoop(save: () => Promise<unknown>, failureLabel: string): SaveLoop {
  let dirty = false;
  let running: Promise<void> | null = null;

  const run = async () => {
    while (dirty) {
      dirty = false;
      try {
        await save();
      } catch (e) {
        console.error(failureLabel, e);
      }
    }
  };

  const start = () => {
    if (!running) running = run().finally(() => (running = null));
    return running;
  };

  return {
    markDirty() {
      dirty = true;
      void start();
    },
    clearDirty() {
      dirty = false;
    },
    drain() {
      return dirty || running ? start() : Promise.resolve();
    },
  };
}
