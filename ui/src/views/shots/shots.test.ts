import { describe, expect, it } from 'vitest';
import type { ShotNote } from '../../api/records';
import { visibleNotes } from './NotesSection';
import { noteSaveAction } from './noteSave';
import { tagKeyLabel } from './tagKeys';

describe('tag key labels', () => {
  it.each([
    [{ shortcut: 4 }, 0, '4'],
    [{ shortcut: null }, 0, '1'],
    [{ shortcut: 0 }, 8, '9'],
    [{}, 9, 'a'],
    [{}, 10, 'b'],
    [{}, 34, 'z'],
    [{}, 35, 'a'],
    [{ shortcut: 7 }, 20, '7'],
  ])('%o at index %i -> %s', (tag, index, want) => expect(tagKeyLabel(tag, index)).toBe(want));
});

describe('saving a note slot', () => {
  const stored = { id: 5, body: 'seen at the gate' };
  it.each([
    ['  ', stored, { kind: 'delete', noteId: 5 }],
    ['', undefined, { kind: 'nothing' }],
    [' seen at the gate \n', stored, { kind: 'nothing' }],
    ['seen at the door', stored, { kind: 'upsert', id: 5, body: 'seen at the door' }],
    [' new ', undefined, { kind: 'upsert', id: undefined, body: 'new' }],
  ])('%j over %j', (text, existing, want) => expect(noteSaveAction(text, existing)).toEqual(want));
});

describe('notes shown', () => {
  const note = (id: number, purpose: string, kind = 'note'): ShotNote => ({
    id,
    shotId: 1,
    kind,
    purpose,
    body: `b${id}`,
    createdMs: 0,
    updatedMs: 0,
  });
  const notes = [
    note(1, 'evidence'),
    note(2, 'internal'),
    note(3, 'evidence', 'caption'),
    note(4, 'cross'),
    note(5, 'other'),
  ];
  it('leaves out captions and unknown purposes, and private notes while presenting', () => {
    expect([...visibleNotes(notes, false).keys()]).toEqual(['evidence', 'internal', 'cross']);
    expect([...visibleNotes(notes, true).keys()]).toEqual(['evidence', 'cross']);
  });
});
