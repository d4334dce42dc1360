// What is typed in the shot detail editor survives the window's end: a caption and an evidence note
// being edited in the classify tab's detail pane, closed at once by the title bar's close button and
// by the window manager (Alt+F4), are stored and shown at the next start.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { invoke, waitFor } from './harness.mjs';
import { closeSession } from './closeSession.mjs';

describe('the shot detail editor across a close of the window', () => {
  const s = closeSession();
  const { click, type, text, present, waitShown } = s.q;

  const showShot = async () => {
    await s.showWorkspaceTab('classify');
    await click(`[data-shot-id="${s.shotId}"]`);
    await waitShown('[data-testid=detail-caption]');
  };
  // A stored caption or note is edited (its first link button, "Edit"); else one is added.
  const typeInShotEditor = async (words) => {
    await showShot();
    const edit = '[data-testid=detail-caption] button[class*=link]';
    await click((await present(edit)) ? edit : '[data-testid=detail-caption] button[class*=addButton]');
    await type('[data-testid=detail-caption] textarea', `Caption ${words}`);
    const editNote = '[data-testid=detail-notes] [data-purpose=evidence] button[class*=link]';
    if (await present(editNote)) await click(editNote);
    else {
      await click('[data-testid=detail-notes] [data-action=note-add]');
      await click('[data-testid=detail-notes] button[title="What this picture proves"]');
    }
    await type('[data-testid=detail-notes] textarea', `Evidence ${words}`);
  };
  const shotHolds = async (words) => {
    const driver = s.driver();
    const caption = (await invoke(driver, 'shot_caption_get', { shot_id: s.shotId })).value;
    const notes = (await invoke(driver, 'shot_notes_list', { shot_id: s.shotId })).value;
    assert.equal(caption?.body, `Caption ${words}`);
    assert.deepEqual(
      notes.filter((n) => n.kind !== 'caption').map((n) => [n.purpose, n.body]),
      [['evidence', `Evidence ${words}`]],
    );
    await showShot();
    await waitFor(
      async () => (await text('[data-testid=detail-caption]'))?.includes(`Caption ${words}`),
      'the caption shown',
    );
  };

  test('a caption and a note typed just before a close by the title bar or the window manager are there after a restart', () =>
    s.survivesCloses(typeInShotEditor, shotHolds));
});
