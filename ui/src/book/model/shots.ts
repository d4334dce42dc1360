// What the book needs to know of a project's shots and tags, and the order of images.
import type { ImageSort, ShotRef } from './types';

export interface BookShot {
  id: number;
  fileId: number;
  /** The index of the shot's file within its video. */
  seq: number;
  timeSecs: number | null;
  name: string;
  featured?: boolean;
}

export interface BookTag {
  id: number;
  name: string;
  nameLong?: string | null;
}

export type TagsOfShot = ReadonlyMap<number, readonly number[]>;

export const refOf = (shot: Pick<BookShot, 'id' | 'fileId'>): ShotRef => ({ shotId: shot.id, fileId: shot.fileId });

const pointKey = (s: BookShot): number =>
  typeof s.timeSecs === 'number' && Number.isFinite(s.timeSecs) ? s.seq * 1e12 + s.timeSecs : Infinity;

const collator = new Intl.Collator('zh', { sensitivity: 'base' });

/** The order of two shots under a sort; shots without a time come last in both point orders. */
export function compareShots(sort: ImageSort): (a: BookShot, b: BookShot) => number {
  switch (sort) {
    case 'pointDesc':
      return (a, b) => {
        const ka = pointKey(a);
        const kb = pointKey(b);
        if (ka === kb) return 0;
        if (ka === Infinity) return 1;
        if (kb === Infinity) return -1;
        return kb - ka;
      };
    case 'nameAsc':
      return (a, b) => collator.compare(a.name, b.name);
    case 'nameDesc':
      return (a, b) => collator.compare(b.name, a.name);
    default:
      return (a, b) => {
        const ka = pointKey(a);
        const kb = pointKey(b);
        return ka === kb ? 0 : ka < kb ? -1 : 1;
      };
  }
}

/**
 * The refs stably sorted by their shots; refs of unknown shots keep their places. The same list
 * when the order does not change.
 */
export function sortRefs(refs: ShotRef[], sort: ImageSort, shotById: ReadonlyMap<number, BookShot>): ShotRef[] {
  const known = refs.map((r, i) => ({ r, i, s: shotById.get(r.shotId) })).filter((x) => x.s !== undefined);
  const compare = compareShots(sort);
  const sorted = [...known].sort((a, b) => compare(a.s as BookShot, b.s as BookShot) || a.i - b.i);
  if (sorted.every((x, k) => x === known[k])) return refs;
  const out = [...refs];
  known.forEach((slot, k) => (out[slot.i] = sorted[k].r));
  return out;
}
