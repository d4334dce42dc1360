import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { pacedProgress, type PacedProgress } from './progressPace';

describe('paced progress', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const setUp = () => {
    const shown: string[] = [];
    const paced = pacedProgress(
      (p: PacedProgress) => shown.push(`${p.phase} ${p.done}/${p.total}`),
      100,
      () => Date.now(),
    );
    return { shown, ...paced };
  };

  it('passes a new phase and the last step at once, and within a phase only the latest report once a pace', () => {
    const { shown, report } = setUp();
    report({ phase: 'prepare', done: 1, total: 5 });
    report({ phase: 'prepare', done: 2, total: 5 });
    report({ phase: 'prepare', done: 3, total: 5 });
    expect(shown).toEqual(['prepare 1/5']);
    vi.advanceTimersByTime(100);
    expect(shown).toEqual(['prepare 1/5', 'prepare 3/5']);
    report({ phase: 'prepare', done: 4, total: 5 });
    report({ phase: 'prepare', done: 5, total: 5 });
    report({ phase: 'pack', done: 0, total: 0 });
    expect(shown).toEqual(['prepare 1/5', 'prepare 3/5', 'prepare 5/5', 'pack 0/0']);
    vi.advanceTimersByTime(1000);
    expect(shown).toHaveLength(4);
  });

  it('a report after the pace has passed goes at once; nothing waiting is shown after stop', () => {
    const { shown, report, stop } = setUp();
    report({ phase: 'hash', done: 1, total: 3 });
    vi.advanceTimersByTime(150);
    report({ phase: 'hash', done: 2, total: 3 });
    expect(shown).toEqual(['hash 1/3', 'hash 2/3']);
    report({ phase: 'pack', done: 0, total: 0 });
    report({ phase: 'pack', done: 0, total: 0 });
    stop();
    vi.advanceTimersByTime(1000);
    expect(shown).toEqual(['hash 1/3', 'hash 2/3', 'pack 0/0']);
  });
});
