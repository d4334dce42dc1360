import { afterEach, describe, expect, it, vi } from 'vitest';
import { trackWrite } from '../stores/pendingWrites';
import { installWindowClosing, onWindowClosing, onWindowFlush } from './windowClosing';

const removers: Array<() => void> = [];
afterEach(() => removers.splice(0).forEach((remove) => remove()));

function deferred() {
  let resolve!: () => void;
  const promise = new Promise<void>((r) => (resolve = r));
  return { promise, resolve };
}

describe('window closing', () => {
  it('awaits every task, past a failing one, and the writes they start', async () => {
    installWindowClosing();
    const beforeClose = (window as unknown as { __vellicorBeforeClose: () => Promise<void> }).__vellicorBeforeClose;
    const write = deferred();
    const done: string[] = [];
    vi.spyOn(console, 'error').mockImplementation(() => {});
    removers.push(
      onWindowClosing(() => {
        throw new Error('broken task');
      }),
      onWindowClosing(() => {
        void trackWrite(write.promise.then(() => done.push('write')));
      }),
      onWindowClosing(async () => {
        done.push('task');
      }),
    );
    let finished = false;
    const closing = beforeClose().then(() => (finished = true));
    await new Promise((r) => setTimeout(r, 0));
    expect([finished, done]).toEqual([false, ['task']]);
    write.resolve();
    await closing;
    expect(done).toEqual(['task', 'write']);
  });

  it('stores the flushed edits before any close task runs', async () => {
    installWindowClosing();
    const write = deferred();
    const done: string[] = [];
    removers.push(
      onWindowClosing(() => done.push('close the case')),
      onWindowFlush(() => {
        void trackWrite(write.promise.then(() => done.push('edit stored')));
      }),
    );
    const closing = (window as unknown as { __vellicorBeforeClose: () => Promise<void> }).__vellicorBeforeClose();
    await new Promise((r) => setTimeout(r, 0));
    expect(done).toEqual([]);
    write.resolve();
    await closing;
    expect(done).toEqual(['edit stored', 'close the case']);
  });

  it('forgets a removed task', async () => {
    const task = vi.fn();
    onWindowClosing(task)();
    installWindowClosing();
    await (window as unknown as { __vellicorBeforeClose: () => Promise<void> }).__vellicorBeforeClose();
    expect(task).not.toHaveBeenCalled();
  });
});
