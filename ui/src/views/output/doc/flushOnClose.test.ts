import { describe, expect, it } from 'vitest';
import { BookSession, newDocModel, type DocModel } from '../../../book';
import { onWindowFlush, runWindowClosing } from '../../../platform/windowClosing';
import { flushBookOnClose } from './flushOnClose';

const withHeader = (text: string) => (b: DocModel) => ({
  ...b,
  page: { ...b.page, header: { ...b.page.header, text } },
});

describe('the book across a close of the window', () => {
  it('stores the edit a field commits while the window closes, even when the book registered first', async () => {
    const saves: string[] = [];
    const session = new BookSession('p', newDocModel(), 3, async (_p, text) => {
      saves.push(JSON.parse(text).page.header.text);
      return 4;
    });
    const removers = [
      flushBookOnClose(session),
      onWindowFlush(() => session.edit(withHeader('typed just before the close'))),
    ];
    await runWindowClosing();
    removers.forEach((remove) => remove());
    expect(saves).toEqual(['typed just before the close']);
    expect(session.lastRevision).toBe(4);
    expect(session.snapshot().saveState).toBe('saved');
  });
});
