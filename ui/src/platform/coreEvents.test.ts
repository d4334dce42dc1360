import { describe, expect, it, vi } from 'vitest';
import { installCoreEvents, listenCore } from './coreEvents';

type Host = { __vellicorEvent: (name: string, payload: unknown) => void };

describe('core events', () => {
  it('fans events out by name, survives a throwing listener and unsubscribes', () => {
    installCoreEvents();
    const seen: unknown[] = [];
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const offBad = listenCore('transcode-progress', () => {
      throw new Error('bad listener');
    });
    const off = listenCore('transcode-progress', (p) => seen.push(p));
    listenCore('other', () => seen.push('wrong'));
    (window as unknown as Host).__vellicorEvent('transcode-progress', { percent: 5 });
    off();
    offBad();
    (window as unknown as Host).__vellicorEvent('transcode-progress', { percent: 6 });
    expect(seen).toEqual([{ percent: 5 }]);
  });

  it('leaves a wrapper put around the delivery function in place', () => {
    installCoreEvents();
    const original = (window as unknown as Host).__vellicorEvent;
    const wrapped = vi.fn((n: string, p: unknown) => original(n, p));
    (window as unknown as Host).__vellicorEvent = wrapped;
    const got: unknown[] = [];
    listenCore('e2e-ping', (p) => got.push(p));
    (window as unknown as Host).__vellicorEvent('e2e-ping', 1);
    expect([wrapped.mock.calls.length, got]).toEqual([1, [1]]);
  });
});
