// The running hash job of the material tab: files queued for hashing are hashed in the background
// and their hashes stored with the case store; the tab shows the progress and can stop the job.
import { updateFilesMeta } from '../../../stores/caseStore';
import { createStore } from '../../../stores/createStore';
import { hashFiles } from './hashFiles';

export interface HashProgressState {
  running: boolean;
  done: number;
  total: number;
  current: string;
}

const IDLE: HashProgressState = { running: false, done: 0, total: 0, current: '' };

/** The job's progress, read in React with `useStore(hashProgressStore)`. */
export const hashProgressStore = createStore<HashProgressState>(IDLE);
const set = hashProgressStore.set;

let controller: AbortController | null = null;
const queue: string[] = [];

async function run(): Promise<void> {
  controller = new AbortController();
  const signal = controller.signal;
  let doneBefore = 0;
  while (queue.length > 0 && !signal.aborted) {
    const batch = queue.splice(0);
    const base = doneBefore;
    const hashes = await hashFiles(
      batch,
      (done, _total, path) =>
        set({ running: true, done: base + done, total: base + batch.length + queue.length, current: path }),
      signal,
    );
    doneBefore += batch.length;
    const meta = Object.fromEntries(Object.entries(hashes).map(([p, h]) => [p, { hash: h.hash, hashMs: h.hashMs }]));
    if (Object.keys(meta).length > 0) await updateFilesMeta(meta);
  }
  queue.length = 0;
  controller = null;
  set(IDLE);
}

/** Queues paths not queued yet; starts the job when it is not running. */
export function queueHashes(paths: string[]): void {
  const fresh = paths.filter((p) => !queue.includes(p));
  if (fresh.length === 0) return;
  queue.push(...fresh);
  if (!controller) {
    set({ running: true, done: 0, total: queue.length, current: '' });
    void run();
  } else {
    hashProgressStore.update((s) => ({ ...s, total: s.total + fresh.length }));
  }
}

/** Stops the job before its next file; hashes already made are kept. */
export function stopHashing(): void {
  queue.length = 0;
  controller?.abort();
}
