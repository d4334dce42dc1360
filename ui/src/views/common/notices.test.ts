// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { dismissNotice, dismissOwnedBy, noticeStore, notify } from './notices';

const texts = () => noticeStore.get().map((n) => n.text);

describe('notices', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    noticeStore.set([]);
    vi.useRealTimers();
  });

  it('go after their time, failures stay until dismissed', () => {
    notify('ok', 'saved');
    notify('info', 'quick', { shownMs: 2000 });
    const failure = notify('err', 'broken');
    vi.advanceTimersByTime(2000);
    expect(texts()).toEqual(['saved', 'broken']);
    vi.advanceTimersByTime(4000);
    expect(texts()).toEqual(['broken']);
    vi.advanceTimersByTime(60_000);
    expect(texts()).toEqual(['broken']);
    dismissNotice(failure);
    expect(texts()).toEqual([]);
  });

  it('keeps the newest four and drops what an owner posted when it leaves', () => {
    for (const text of ['a', 'b', 'c', 'd', 'e']) notify('err', text, { owner: text === 'e' ? 7 : 1 });
    expect(texts()).toEqual(['b', 'c', 'd', 'e']);
    dismissOwnedBy(1);
    expect(texts()).toEqual(['e']);
  });

  it('a notice with a key replaces the shown one of that key and restarts its time', () => {
    notify('info', 'refused', { key: 'k', shownMs: 1800 });
    vi.advanceTimersByTime(1000);
    notify('info', 'refused again', { key: 'k', shownMs: 1800 });
    notify('ok', 'other');
    vi.advanceTimersByTime(1000);
    expect(texts()).toEqual(['refused again', 'other']);
    vi.advanceTimersByTime(800);
    expect(texts()).toEqual(['other']);
  });
});
