// The page's notices (the outcome of an action, a refusal, a failure of background work), held in
// one store and shown by the one `NoticeHost`. A notice goes by itself after its time (6 s unless
// the caller names another); a failure stays until dismissed so that its text can be read in full.
// At most four are kept, the oldest leaving first.
import { createStore } from '../../stores/createStore';

export type NoticeKind = 'ok' | 'info' | 'err';

export interface Notice {
  id: number;
  kind: NoticeKind;
  text: string;
  /** The view that posted it: its notices leave with it. */
  owner?: number;
  /** The element's test id ("notice" unless named). */
  testId?: string;
  /** A notice of the same key replaces this one. */
  key?: string;
}

export interface NoticeOptions {
  /** How long it shows; failures ignore it and stay. */
  shownMs?: number;
  testId?: string;
  owner?: number;
  /** Replaces the shown notice of the same key (a repeated message shows once, its time restarted). */
  key?: string;
}

export const SHOWN_MS = 6000;
const KEPT = 4;

export const noticeStore = createStore<readonly Notice[]>([]);
let nextId = 1;

export function dismissNotice(id: number): void {
  noticeStore.update((list) => (list.some((n) => n.id === id) ? list.filter((n) => n.id !== id) : list));
}

/** Shows a notice; returns its id. */
export function notify(kind: NoticeKind, text: string, options: NoticeOptions = {}): number {
  const id = nextId++;
  const notice: Notice = { id, kind, text, owner: options.owner, testId: options.testId, key: options.key };
  noticeStore.update((list) => [
    ...(options.key ? list.filter((n) => n.key !== options.key) : list).slice(-(KEPT - 1)),
    notice,
  ]);
  if (kind !== 'err') setTimeout(() => dismissNotice(id), options.shownMs ?? SHOWN_MS);
  return id;
}

/** Drops every notice an owner posted. */
export function dismissOwnedBy(owner: number): void {
  noticeStore.update((list) => (list.some((n) => n.owner === owner) ? list.filter((n) => n.owner !== owner) : list));
}

let nextOwner = 1;
export const newNoticeOwner = (): number => nextOwner++;
