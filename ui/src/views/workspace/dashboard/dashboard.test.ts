import { describe, expect, it } from 'vitest';
import type { CaseNote } from '../../../api/records';
import type { CaseStats } from '../../library/scan';
import { flowSteps, formOf, noteFilters, pendingItems } from './dashboard';

const stats = (videos: number, shots: number, tags: number, exports: number): CaseStats => ({
  videos,
  shots,
  tags,
  exports,
});

describe('pendingItems', () => {
  const full = { ...formOf(null), court: 'X court', caseNumber: '(2024) 1', opposingParty: 'Y', amount: '10' };
  it.each([
    ['everything done', full, stats(1, 2, 1, 1), []],
    ['figures unknown', full, null, []],
    [
      'missing facts in their order',
      { ...full, court: ' ', amount: '' },
      stats(1, 2, 1, 1),
      [{ kind: 'missing', fields: ['court', 'amount'] }],
    ],
    ['no shots, no exports', full, stats(1, 0, 0, 0), [{ kind: 'noShots' }, { kind: 'noExport' }]],
    [
      'at most three',
      formOf(null),
      stats(0, 0, 0, 0),
      [
        { kind: 'missing', fields: ['court', 'caseNumber', 'opposingParty', 'amount'] },
        { kind: 'noShots' },
        { kind: 'noExport' },
      ],
    ],
  ])('%s', (_what, form, s, items) => {
    expect(pendingItems(form, s)).toEqual(items);
  });
});

describe('flowSteps', () => {
  it.each([
    ['nothing yet', stats(0, 0, 0, 0), [], []],
    ['material and shots', stats(2, 5, 0, 0), ['material', 'shot'], ['shot']],
    ['all done: the last is current', stats(1, 1, 1, 1), ['material', 'shot', 'category', 'export'], ['export']],
    ['a gap makes two current steps', stats(1, 0, 3, 0), ['material', 'category'], ['material', 'category']],
    ['unknown figures', null, [], []],
  ])('%s', (_what, s, done, current) => {
    const steps = flowSteps(s);
    expect(steps.filter((x) => x.done).map((x) => x.step)).toEqual(done);
    expect(steps.filter((x) => x.current).map((x) => x.step)).toEqual(current);
  });
});

describe('noteFilters', () => {
  const note = (type?: string): CaseNote => ({
    id: 1,
    caseId: 'c',
    noteDate: '',
    author: '',
    content: '',
    createdMs: 0,
    updatedMs: 0,
    type,
  });
  it('counts all notes and each type present; an unknown or absent type counts as a plain note', () => {
    expect(noteFilters([note('todo'), note('todo'), note(), note('bogus'), note('mat')])).toEqual([
      { type: 'all', count: 5 },
      { type: 'todo', count: 2 },
      { type: 'mat', count: 1 },
      { type: 'plain', count: 2 },
    ]);
  });
});
