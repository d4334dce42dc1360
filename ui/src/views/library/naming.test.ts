import { describe, expect, it } from 'vitest';
import { caseFolderName, filterCases, freeFolderPath, sortCases, type CaseEntry } from './naming';

describe('caseFolderName', () => {
  it.each([
    ['A/B', 'A_B'],
    ['a\\b:c*d?e"f<g>h|i', 'a_b_c_d_e_f_g_h_i'],
    ['  Smith v Jones  ', 'Smith v Jones'],
    ['张三诉李四', '张三诉李四'],
    ['', 'Case 1'],
    ['   ', 'Case 1'],
    ['.', 'Case 1'],
    ['..', 'Case 1'],
    ['...', 'Case 1'],
    ['a..b', 'a..b'],
    ['/', '_'],
  ])('%j -> %j', (name, folder) => {
    expect(caseFolderName(name, 'Case 1')).toBe(folder);
  });
});

describe('freeFolderPath', () => {
  it.each([
    [[], '/d/A_B'],
    [['/d/A_B'], '/d/A_B(1)'],
    [['/d/A_B', '/d/A_B(1)', '/d/A_B(2)'], '/d/A_B(3)'],
    [['/d/A_B(1)'], '/d/A_B'],
  ])('taken %j -> %s', async (taken, free) => {
    expect(await freeFolderPath('/d/A_B', async (p) => taken.includes(p))).toBe(free);
  });
});

describe('list search and sort', () => {
  const entry = (name: string, dir: string, createdAtMs: number): CaseEntry => ({
    id: dir,
    dir,
    name,
    createdAtMs,
    ok: true,
  });
  const list = [entry('Beta', '/lib/b', 2), entry('alpha', '/lib/Zeta', 3), entry('张三', '/lib/z', 1)];

  it.each([
    ['', ['Beta', 'alpha', '张三']],
    ['ALPHA', ['alpha']],
    ['zeta', ['alpha']],
    ['/lib/', ['Beta', 'alpha', '张三']],
    ['张', ['张三']],
    ['none', []],
  ])('query %j', (query, names) => {
    expect(filterCases(list, query).map((e) => e.name)).toEqual(names);
  });

  it.each([
    ['recent', ['Beta', 'alpha', '张三']],
    ['created', ['alpha', 'Beta', '张三']],
  ] as const)('sort %s', (sort, names) => {
    expect(sortCases(list, sort).map((e) => e.name)).toEqual(names);
  });

  it('sorts by name with the Chinese collation (Han first, Latin without regard to case), leaving the list unchanged', () => {
    expect(sortCases(list, 'name').map((e) => e.name)).toEqual(['张三', 'alpha', 'Beta']);
    expect(list.map((e) => e.name)).toEqual(['Beta', 'alpha', '张三']);
  });
});
