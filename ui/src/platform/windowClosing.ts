// Work a window finishes before it goes. When a window is closed (its close button, the page's
// `shell.close()`, or the main window ending the application), the shell awaits
// `window.__vellicorBeforeClose()` for a limited time before it destroys the window. That runs
// every registered task (a failing one does not stop the others) and then waits for every tracked
// write, including writes the tasks started.
import { settleTrackedWrites } from '../stores/pendingWrites';

type ClosingTask = () => unknown;

const tasks = new Set<ClosingTask>();

/** Registers a task for the window's close; returns the function that removes it. */
export function onWindowClosing(task: ClosingTask): () => void {
  tasks.add(task);
  return () => {
    tasks.delete(task);
  };
}

export async function runWindowClosing(): Promise<void> {
  await Promise.all(
    [...tasks].map(async (task) => {
      try {
        await task();
      } catch (e) {
        console.error('[window-closing] a task failed', e);
      }
    }),
  );
  await settleTrackedWrites();
}

/** Puts `window.__vellicorBeforeClose` in place for the shell. */
export function installWindowClosing(): void {
  (window as unknown as { __vellicorBeforeClose: typeof runWindowClosing }).__vellicorBeforeClose = runWindowClosing;
}
