import { beforeEach, describe, expect, it } from 'vitest';
import { fail, installFakeBridge, ok, type FakeBridge } from '../../testing/fakeBridge';
import { readStoredBook } from './load';

describe('readStoredBook', () => {
  let fake: FakeBridge;
  beforeEach(() => {
    fake = installFakeBridge();
  });
  const legacy = JSON.stringify({ doc: { v: 1, sections: [{ id: 'legacy' }] } });

  it('reads the draft with its revision', async () => {
    fake.commands.doc_draft_get = () => ok([JSON.stringify({ v: 2, sections: [{ id: 'draft' }] }), 6]);
    const stored = await readStoredBook('p1', legacy);
    expect(stored.revision).toBe(6);
    expect(stored.model?.sections[0].id).toBe('draft');
    expect(fake.calls).toEqual([{ cmd: 'doc_draft_get', args: { project_id: 'p1' } }]);
  });

  it.each([
    ['no draft', () => ok(null), null],
    ['a draft that is no book', () => ok([JSON.stringify({ v: 3, sections: [{}] }), 2]), 2],
    ['a failed read', () => fail({ code: 'DB.READ_FAILED', detail: 'x' }), null],
  ])('falls back to the legacy value with %s', async (_what, answer, revision) => {
    fake.commands.doc_draft_get = answer;
    const stored = await readStoredBook('p1', legacy);
    expect(stored.model?.sections[0].id).toBe('legacy');
    expect(stored.revision).toBe(revision);
  });
});
