// What is changed in the document editor survives the window's end: the front matter hidden or
// shown by its eye and the cover's title typed in the inspector (still in its field, the draft's
// save delay not run out), closed at once by the title bar's close button and by the window
// manager (Alt+F4), are in the draft the core stores and shown by the editor at the next start.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ok, waitFor } from './harness.mjs';
import { closeSession } from './closeSession.mjs';

describe('the document editor across a close of the window', () => {
  const s = closeSession();
  const { click, type, present, waitShown } = s.q;

  const front = '[data-testid=doc-outline-section]:first-child';
  const showCover = async () => {
    await s.showWorkspaceTab('doc');
    await waitShown('[data-testid=doc-editor] [data-testid=doc-pages] .doc-page-slot');
    // A reload of the book may clear a selection: select until the inspector shows the cover.
    await waitFor(async () => {
      await click('[data-testid=doc-outline-block][data-kind=cover]');
      return present('[data-testid=insp-cover-title]');
    }, 'the cover in the inspector');
  };
  // "one" hides the front matter, "two" shows it again.
  const hidden = (words) => words === 'one';
  const changeInDocEditor = async (words) => {
    await showCover();
    await click(`${front} [data-testid=doc-section-eye]`);
    await waitShown(`${front}[data-off="${hidden(words) ? 1 : 0}"]`);
    await type('[data-testid=insp-cover-title]', `Cover ${words}`);
  };
  const docEditorHolds = async (words) => {
    const [text, revision] = await ok(s.driver(), 'doc_draft_get', { project_id: 'p1' });
    const book = JSON.parse(text);
    const cover = book.sections[0].blocks.find((b) => b.kind === 'cover');
    assert.deepEqual([cover.title, book.sections[0].exportEnabled !== false], [`Cover ${words}`, !hidden(words)]);
    assert.ok(revision > 0);
    await showCover();
    await waitShown(`${front}[data-off="${hidden(words) ? 1 : 0}"]`);
    await waitFor(
      async () => (await s.value('[data-testid=insp-cover-title]')) === `Cover ${words}`,
      'the title shown',
    );
  };

  test('a hidden section and a cover title typed just before a close by the title bar or the window manager are there after a restart', () =>
    s.survivesCloses(changeInDocEditor, docEditorHolds));
});
