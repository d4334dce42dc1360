// Presentation mode: a read-only showing of a case. The flag lives under `qorvex.demo`
// ("1" on, anything else off) and in the presentation store, read in React with
// `useStore(presentationStore)`. Every change announces `qorvex:demo`; while it is on, the edit
// guard refuses changes and announces each refusal with `qorvex:demo-blocked`; the command layer
// refuses every changing wrapper.
import { emitPageEvent, PAGE_EVENTS } from '../events/pageEvents';
import { readKey, writeKey } from '../platform/localStore';
import { createStore } from '../stores/createStore';

const KEY = 'qorvex.demo';
export const DEMO_BLOCKED = 'DEMO_BLOCKED';

/** The stored flag: on only for "1"; absent or unreadable is off. */
export const readPresentingFlag = (): boolean => readKey(KEY) === '1';

export const presentationStore = createStore<boolean>(readPresentingFlag());

// The key is shared by the page's windows: a change made in another window reaches this one's store.
if (typeof window !== 'undefined') {
  window.addEventListener('storage', (e) => {
    if (e.key === KEY || e.key === null) presentationStore.set(readPresentingFlag());
  });
}

/** Reads the stored flag, so that a change made in another window counts at once. */
export function isPresenting(): boolean {
  return readPresentingFlag();
}

export function setPresenting(on: boolean): void {
  writeKey(KEY, on ? '1' : '0');
  presentationStore.set(on);
  emitPageEvent(PAGE_EVENTS.demo);
}

export function togglePresenting(): void {
  setPresenting(!isPresenting());
}

/** "blocked" (after announcing it) while presenting, so that the caller does nothing; else "ok". */
export function editGuard(): 'blocked' | 'ok' {
  if (!isPresenting()) return 'ok';
  emitPageEvent(PAGE_EVENTS.demoBlocked);
  return 'blocked';
}

/** The refusal of a change in presentation mode: announced, and a plain error "DEMO_BLOCKED". */
export function demoBlocked(): Error {
  emitPageEvent(PAGE_EVENTS.demoBlocked);
  return new Error(DEMO_BLOCKED);
}
