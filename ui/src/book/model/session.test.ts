import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setPresenting } from '../../shell/presentation';
import { newDocModel } from './defaultBook';
import { runWindowClosing } from '../../platform/windowClosing';
import { BookSession, type SaveDraft } from './session';
import type { DocModel } from './types';

const withTitle =
  (n: number) =>
  (m: DocModel): DocModel => ({ ...m, page: { ...m.page, header: { ...m.page.header, text: `v${n}` } } });
const title = (s: BookSession) => s.model.page.header.text;

describe('BookSession', () => {
  let saves: [string, string, number | null][];
  let save: SaveDraft;

  beforeEach(() => {
    vi.useFakeTimers();
    saves = [];
    save = vi.fn(async (id: string, text: string, rev: number | null) => {
      saves.push([id, text, rev]);
      return saves.length + 10;
    });
  });
  afterEach(() => {
    setPresenting(false);
    vi.useRealTimers();
  });

  it('saves the latest book once, 500 ms after the last change', async () => {
    const s = new BookSession('p1', newDocModel(), 3, save);
    s.edit(withTitle(1));
    await vi.advanceTimersByTimeAsync(400);
    s.edit(withTitle(2));
    await vi.advanceTimersByTimeAsync(499);
    expect(saves).toHaveLength(0);
    expect(s.snapshot().saveState).toBe('saving');
    await vi.advanceTimersByTimeAsync(1);
    expect(saves).toHaveLength(1);
    expect(saves[0][0]).toBe('p1');
    expect(JSON.parse(saves[0][1]).page.header.text).toBe('v2');
    expect(saves[0][2]).toBeNull();
    expect(s.lastRevision).toBe(11);
    expect(s.snapshot().saveState).toBe('saved');
  });

  it('keeps 100 undo steps; redo takes them back; a new edit clears redo', async () => {
    const s = new BookSession('p', newDocModel(), null, save);
    for (let i = 1; i <= 105; i += 1) s.edit(withTitle(i));
    let undone = 0;
    while (s.snapshot().canUndo) {
      s.undo();
      undone += 1;
    }
    expect(undone).toBe(100);
    expect(title(s)).toBe('v5');
    s.redo();
    s.redo();
    expect(title(s)).toBe('v7');
    s.edit(withTitle(0));
    expect(s.snapshot().canRedo).toBe(false);
    await vi.advanceTimersByTimeAsync(500);
    expect(saves).toHaveLength(1);
  });

  it('ignores an edit that answers the same book, and refuses edits while presenting', async () => {
    const s = new BookSession('p', newDocModel(), null, save);
    expect(s.edit((m) => m)).toBe(false);
    const heard = vi.fn();
    window.addEventListener('qorvex:demo-blocked', heard);
    setPresenting(true);
    expect(s.edit(withTitle(1))).toBe(false);
    window.removeEventListener('qorvex:demo-blocked', heard);
    expect(heard).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1000);
    expect(saves).toHaveLength(0);
  });

  it('shows the text of a failed save', async () => {
    const failing: SaveDraft = async () => {
      throw new Error('磁盘已满');
    };
    const s = new BookSession('p', newDocModel(), null, failing);
    s.edit(withTitle(1));
    await vi.advanceTimersByTimeAsync(500);
    expect(s.snapshot()).toMatchObject({ saveState: 'saved', error: expect.stringContaining('磁盘已满') });
  });

  it('saves at once against the last revision on refresh, and flushes a pending save when closed', async () => {
    const s = new BookSession('p', newDocModel(), 7, save);
    s.edit(withTitle(1));
    await s.saveNow();
    expect(saves.map((x) => x[2])).toEqual([7]);
    await vi.advanceTimersByTimeAsync(1000);
    expect(saves).toHaveLength(1);
    s.edit(withTitle(2));
    s.dispose();
    await vi.advanceTimersByTimeAsync(0);
    expect(saves).toHaveLength(2);
    expect(JSON.parse(saves[1][1]).page.header.text).toBe('v2');
  });

  it('stores a pending edit when the window closes, once registered', async () => {
    const s = new BookSession('p', newDocModel(), null, save);
    const unregister = s.registerWindowFlush();
    s.edit(withTitle(3));
    await runWindowClosing();
    expect(saves.map((x) => JSON.parse(x[1]).page.header.text)).toEqual(['v3']);
    unregister();
    s.edit(withTitle(4));
    await runWindowClosing();
    expect(saves).toHaveLength(1);
  });
});
