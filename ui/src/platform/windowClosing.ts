// Work a window finishes before it goes. When a window is closed (its close button, the page's
// `shell.close()`, the window manager, or the main window ending the application), the shell
// awaits `window.__vellicorBeforeClose()` for a limited time before it destroys the window. That
// first runs every registered flush (editors storing what was typed and not saved yet), then
// every registered task (closing the case and the like), each group together; a failing one does
// not stop the others. Last it waits for every tracked write, including writes they started.
import { settleTrackedWrites } from '../stores/pendingWrites';

type ClosingTask = () => unknown;

const flushes = new Set<ClosingTask>();
const tasks = new Set<ClosingTask>();

function register(set: Set<ClosingTask>, task: ClosingTask): () => void {
  set.add(task);
  return () => {
    set.delete(task);
  };
}

/** Registers a task for the window's close; returns the function that removes it. */
export function onWindowClosing(task: ClosingTask): () => void {
  return register(tasks, task);
}

/**
 * Registers an editor's flush: it runs before the close tasks, so that what it stores reaches the
 * case before the case is closed. Returns the function that removes it.
 */
export function onWindowFlush(flush: ClosingTask): () => void {
  return register(flushes, flush);
}

async function runAll(set: Set<ClosingTask>): Promise<void> {
  await Promise.all(
    [...set].map(async (task) => {
      try {
        await task();
      } catch (e) {
        console.error('[window-closing] a task failed', e);
      }
    }),
  );
}

export async function runWindowClosing(): Promise<void> {
  await runAll(flushes);
  await settleTrackedWrites();
  await runAll(tasks);
  await settleTrackedWrites();
}

/** Puts `window.__vellicorBeforeClose` in place for the shell. */
export function installWindowClosing(): void {
  (window as unknown as { __vellicorBeforeClose: typeof runWindowClosing }).__vellicorBeforeClose = runWindowClosing;
}
