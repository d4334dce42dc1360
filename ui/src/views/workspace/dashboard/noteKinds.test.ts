import { describe, expect, it } from 'vitest';
import type { CaseNote } from '../../../api/records';
import { kindsOf, parseNoteKinds, withKinds } from './noteKinds';

const note = (id: number, extra: Partial<CaseNote> = {}): CaseNote => ({
  id,
  caseId: 'c',
  noteDate: '',
  author: '',
  content: 'x',
  createdMs: 1,
  updatedMs: 1,
  ...extra,
});

describe('note kinds', () => {
  it.each([
    ['nothing stored', null, {}],
    ['damaged text', '{oops', {}],
    ['a list', '[1]', {}],
    [
      'unknown types drop out',
      '{"1":{"type":"todo","done":true},"2":{"type":"bogus"},"3":{"type":"mat","done":"yes"}}',
      { 1: { type: 'todo', done: true }, 3: { type: 'mat' } },
    ],
  ])('%s', (_what, text, kinds) => {
    expect(parseNoteKinds(text)).toEqual(kinds);
  });

  it('fills in the kinds of notes read back from the database, and leaves notes that carry their own', () => {
    const notes = [note(1), note(2, { type: 'comm' }), note(3)];
    expect(
      withKinds(notes, { 1: { type: 'todo', done: true }, 2: { type: 'mat' } }).map((n) => [n.type, n.done]),
    ).toEqual([
      ['todo', true],
      ['comm', undefined],
      [undefined, undefined],
    ]);
  });

  it('stores the kinds of saved notes only, without plain notes and without done flags of other types', () => {
    const notes = [
      note(1, { type: 'todo', done: true }),
      note(-5, { type: 'todo' }),
      note(2, { type: 'plain' }),
      note(3, { type: 'prog', done: true }),
      note(4),
    ];
    expect(kindsOf(notes)).toEqual({ 1: { type: 'todo', done: true }, 3: { type: 'prog' } });
  });
});
