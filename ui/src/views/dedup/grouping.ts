// Grouping of analysed images into duplicate groups: two images are joined when their hashes are
// similar enough and their file sizes differ at most threefold; joined pairs chain (A~B and B~C
// make one group even when A and C differ). Each group is measured against its newest image.
import type { ImageSignature } from '../../api/records';

export interface DuplicateMember {
  sig: ImageSignature;
  simToRef: number;
  exact: boolean;
  timeSame: boolean;
}

export interface DuplicateGroup {
  ref: ImageSignature;
  members: DuplicateMember[];
}

export const MAX_SIZE_RATIO = 3;

const hexDigit = (c: string) => {
  const v = parseInt(c, 16);
  return Number.isNaN(v) ? 0 : v;
};
const bits4 = (v: number) => ((v >> 3) & 1) + ((v >> 2) & 1) + ((v >> 1) & 1) + (v & 1);

/** Share of equal bits of two hash texts, in percent, over the shorter text's digits. */
export function hashSimilarity(a: string, b: string): number {
  let differing = 0;
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; i += 1) differing += bits4(hexDigit(a[i]) ^ hexDigit(b[i]));
  return ((64 - differing) / 64) * 100;
}

/** Larger over smaller; 0 when the smaller is 0 (such an image pairs with any similar one). */
export function sizeRatio(a: number, b: number): number {
  const lo = Math.min(a, b);
  return lo === 0 ? 0 : Math.max(a, b) / lo;
}

const TIME_IN_NAME = /@(\d+(?:\.\d+)?)\.\w+$/;

/** The video time carried by a shot's name ("clip@12.50.png" gives 12.5), or null. */
export function videoTimeOf(name: string): number | null {
  const m = TIME_IN_NAME.exec(name);
  return m ? Number(m[1]) : null;
}

export function timeLabel(name: string): string {
  const t = videoTimeOf(name);
  return t === null ? '' : `@${t.toFixed(2)}s`;
}

function sameTime(a: string, b: string): boolean {
  const ta = videoTimeOf(a);
  const tb = videoTimeOf(b);
  return ta !== null && tb !== null && Math.abs(ta - tb) < 0.005;
}

/** The group of some images measured against the newest of them (the first on equal times). */
export function measureGroup(sigs: ImageSignature[]): DuplicateGroup {
  const ref = sigs.reduce((best, s) => (s.modifiedMs > best.modifiedMs ? s : best), sigs[0]);
  const members = sigs.map((sig) => ({
    sig,
    simToRef: hashSimilarity(sig.dhashHex, ref.dhashHex),
    exact: sig.dhashHex === ref.dhashHex,
    timeSame: sameTime(sig.name, ref.name),
  }));
  members.sort((a, b) => a.sig.modifiedMs - b.sig.modifiedMs);
  return { ref, members };
}

export function groupDuplicates(items: ImageSignature[], threshold: number): DuplicateGroup[] {
  const parent = items.map((_, i) => i);
  const find = (i: number): number => {
    let root = i;
    while (parent[root] !== root) root = parent[root];
    while (parent[i] !== root) {
      const next = parent[i];
      parent[i] = root;
      i = next;
    }
    return root;
  };
  for (let i = 0; i < items.length; i += 1) {
    for (let j = i + 1; j < items.length; j += 1) {
      if (hashSimilarity(items[i].dhashHex, items[j].dhashHex) < threshold) continue;
      if (sizeRatio(items[i].size, items[j].size) > MAX_SIZE_RATIO) continue;
      const ri = find(i);
      const rj = find(j);
      if (ri !== rj) parent[rj] = ri;
    }
  }
  const sets = new Map<number, ImageSignature[]>();
  items.forEach((item, i) => {
    const root = find(i);
    sets.set(root, [...(sets.get(root) ?? []), item]);
  });
  // A set's first member has its smallest index, and sets appear in the order of that index.
  const groups = [...sets.values()].filter((s) => s.length > 1).map(measureGroup);
  return groups.sort((a, b) => b.members.length - a.members.length);
}

/** The group without the removed paths, measured again; an emptied group keeps no member. */
export function withoutPaths(group: DuplicateGroup, removed: ReadonlySet<string>): DuplicateGroup {
  const left = group.members.filter((m) => !removed.has(m.sig.path)).map((m) => m.sig);
  if (left.length === group.members.length) return group;
  return left.length === 0 ? { ref: group.ref, members: [] } : measureGroup(left);
}

export type Mark = 'keep' | 'discard';

/** Clicking a mark sets it, or clears it when the card already has it. */
export function toggleMark(marks: ReadonlyMap<string, Mark>, name: string, mark: Mark): Map<string, Mark> {
  const next = new Map(marks);
  if (next.get(name) === mark) next.delete(name);
  else next.set(name, mark);
  return next;
}

/** The images the two group buttons delete: all but the kept ones, or the discarded ones. */
export function deletionList(
  group: DuplicateGroup,
  marks: ReadonlyMap<string, Mark>,
  which: 'unkept' | 'discarded',
): ImageSignature[] {
  return group.members
    .filter((m) => (which === 'unkept' ? marks.get(m.sig.name) !== 'keep' : marks.get(m.sig.name) === 'discard'))
    .map((m) => m.sig);
}

export interface DedupSummary {
  total: number;
  groups: number;
  involved: number;
  exact: number;
}

export function summarize(items: ImageSignature[], groups: DuplicateGroup[]): DedupSummary {
  const members = groups.flatMap((g) => g.members);
  return {
    total: items.length,
    groups: groups.filter((g) => g.members.length > 0).length,
    involved: members.length,
    exact: members.filter((m) => m.exact || m.timeSame).length,
  };
}

/**
 * Whether a progress event moves the bar: it belongs to the current, unfinished run and its `done`
 * does not go back.
 */
export function acceptsProgress(
  run: { current: number; finished: boolean; lastDone: number },
  eventRun: number,
  done: number,
): boolean {
  return eventRun === run.current && !run.finished && done >= run.lastDone;
}
