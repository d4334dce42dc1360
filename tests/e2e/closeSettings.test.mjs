// What is typed in the settings survives the window's end: the default lawyer, typed and closed at
// once by the title bar's close button and by the window manager (Alt+F4), is there at the next
// start.
import { describe, test } from 'node:test';
import { waitFor } from './harness.mjs';
import { closeSession } from './closeSession.mjs';

describe('the settings across a close of the window', () => {
  const s = closeSession();

  const typeInSettings = async (words) => {
    await s.sidebarClick('[data-page=settings]');
    await s.q.type('#settings-lawyer', `Lawyer ${words}`);
  };
  const settingsHold = async (words) => {
    await s.sidebarClick('[data-page=settings]');
    await waitFor(async () => (await s.value('#settings-lawyer')) === `Lawyer ${words}`, `the lawyer ${words}`);
  };

  test('the default lawyer typed just before a close by the title bar or the window manager is there after a restart', () =>
    s.survivesCloses(typeInSettings, settingsHold));
});
