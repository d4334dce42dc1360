import { describe, expect, it } from 'vitest';
import type { ImageSignature } from '../../api/records';
import {
  acceptsProgress,
  deletionList,
  groupDuplicates,
  hashSimilarity,
  sizeRatio,
  summarize,
  timeLabel,
  toggleMark,
  videoTimeOf,
  withoutPaths,
} from './grouping';

/** A hash with the given number of low bits set. */
const hash = (bits: number) =>
  BigInt.asUintN(64, (1n << BigInt(bits)) - 1n)
    .toString(16)
    .padStart(16, '0');
const sig = (name: string, dhashHex: string, size = 10_000, modifiedMs = 1): ImageSignature => ({
  name,
  path: `/raw/${name}`,
  size,
  modifiedMs,
  width: 100,
  height: 50,
  dhashHex,
});
const names = (groups: ReturnType<typeof groupDuplicates>) => groups.map((g) => g.members.map((m) => m.sig.name));

describe('hash similarity and size ratio', () => {
  it.each([
    ['0000000000000000', '0000000000000000', 100],
    ['0000000000000000', 'ffffffffffffffff', 0],
    ['', '0000000000000001', 100],
    ['000000000000000f', '0000000000000000', 93.75],
    ['zz00000000000000', '0000000000000000', 100],
    ['0000000000000010', '0000000000000001', 96.875],
  ])('%s ~ %s is %s %%', (a, b, pct) => {
    expect(hashSimilarity(a, b)).toBe(pct);
  });

  it.each([
    [10, 40, 4],
    [40, 10, 4],
    [0, 500, 0],
    [7, 7, 1],
  ])('sizes %s and %s have ratio %s', (a, b, r) => {
    expect(sizeRatio(a, b)).toBe(r);
  });
});

describe('grouping', () => {
  it('joins a chain A~B~C into one group although A and C differ', () => {
    // 4 bits apart each step, 8 bits end to end: 93.75 % and 87.5 % at a threshold of 92.
    const items = [sig('A', hash(0)), sig('B', hash(4)), sig('C', hash(8))];
    expect(hashSimilarity(items[0].dhashHex, items[2].dhashHex)).toBeLessThan(92);
    expect(names(groupDuplicates(items, 92))).toEqual([['A', 'B', 'C']]);
  });

  it.each([
    [100, [['same1', 'same2']]],
    [92, [['same1', 'same2', 'near']]],
    // The zero-byte image pairs with the 40 KB one too, which bridges it into the group.
    [0, [['same1', 'same2', 'near', 'other', 'zero', 'big']]],
  ])('at threshold %s', (threshold, groups) => {
    const items = [
      sig('same1', hash(10)),
      sig('same2', hash(10)),
      sig('near', hash(12)),
      sig('other', hash(40)),
      sig('zero', hash(60), 0),
      sig('big', hash(10), 40_000),
    ];
    expect(names(groupDuplicates(items, threshold))).toEqual(groups);
  });

  it('never groups 10 KB with 40 KB of one picture, and orders groups by size', () => {
    const items = [
      sig('small', hash(3), 10_240),
      sig('large', hash(3), 40_960),
      sig('x1', hash(30)),
      sig('x2', hash(30)),
      sig('x3', hash(31)),
    ];
    expect(names(groupDuplicates(items, 92))).toEqual([['x1', 'x2', 'x3']]);
  });

  it('measures members against the newest one and orders them oldest first', () => {
    const items = [
      sig('a@1.00.png', hash(0), 1, 30),
      sig('b@1.004.png', hash(2), 1, 10),
      sig('c@2.00.png', hash(0), 1, 20),
    ];
    const [g] = groupDuplicates(items, 90);
    expect(g.ref.name).toBe('a@1.00.png');
    expect(g.members.map((m) => [m.sig.name, m.simToRef, m.exact, m.timeSame])).toEqual([
      ['b@1.004.png', 96.875, false, true],
      ['c@2.00.png', 100, true, false],
      ['a@1.00.png', 100, true, true],
    ]);
  });

  it('takes the new newest as reference when the reference goes, and keeps an emptied group empty', () => {
    const [g] = groupDuplicates([sig('a', hash(0), 1, 30), sig('b', hash(2), 1, 10), sig('c', hash(1), 1, 20)], 90);
    const after = withoutPaths(g, new Set(['/raw/a']));
    expect([after.ref.name, after.members.map((m) => [m.sig.name, m.simToRef])]).toEqual([
      'c',
      [
        ['b', 98.4375],
        ['c', 100],
      ],
    ]);
    expect(withoutPaths(g, new Set(['/raw/a', '/raw/b', '/raw/c'])).members).toEqual([]);
    expect(withoutPaths(g, new Set(['/raw/x']))).toBe(g);
  });

  it('summarizes items, groups with members, involved and exact members', () => {
    const items = [sig('a', hash(0)), sig('b', hash(0)), sig('c', hash(2)), sig('d', hash(50))];
    expect(summarize(items, groupDuplicates(items, 90))).toEqual({ total: 4, groups: 1, involved: 3, exact: 2 });
  });
});

describe('names, marks and progress', () => {
  it.each([
    ['clip@12.50.png', 12.5, '@12.50s'],
    ['a@b@3.png', 3, '@3.00s'],
    ['clip.png', null, ''],
    ['clip@.png', null, ''],
  ])('%s carries %s', (name, t, label) => {
    expect([videoTimeOf(name), timeLabel(name)]).toEqual([t, label]);
  });

  it('sets, replaces and clears marks, and picks what each group button deletes', () => {
    let marks = toggleMark(new Map(), 'a', 'keep');
    marks = toggleMark(marks, 'b', 'discard');
    marks = toggleMark(marks, 'b', 'keep');
    marks = toggleMark(marks, 'a', 'keep');
    expect([...marks]).toEqual([['b', 'keep']]);
    const [g] = groupDuplicates([sig('a', hash(0)), sig('b', hash(0)), sig('c', hash(0))], 90);
    const m = new Map([
      ['a', 'keep' as const],
      ['c', 'discard' as const],
    ]);
    expect(deletionList(g, m, 'unkept').map((s) => s.name)).toEqual(['b', 'c']);
    expect(deletionList(g, m, 'discarded').map((s) => s.name)).toEqual(['c']);
  });

  it.each([
    ['a later event of the run', 2, 5, true],
    ['an equal done', 2, 3, true],
    ['a done that goes back', 2, 2, false],
    ['an event of an earlier run', 1, 9, false],
  ])('%s', (_, eventRun, done, moves) => {
    expect(acceptsProgress({ current: 2, finished: false, lastDone: 3 }, eventRun, done)).toBe(moves);
  });

  it('ignores events once the run finished', () => {
    expect(acceptsProgress({ current: 2, finished: true, lastDone: 0 }, 2, 5)).toBe(false);
  });
});
