import { act, Suspense } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { lazyView, preloadViews } from './lazyView';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root;
let host: HTMLDivElement;
beforeEach(() => {
  host = document.createElement('div');
  root = createRoot(host);
});
afterEach(async () => {
  await act(async () => root.unmount());
  vi.useRealTimers();
});

const Hello = ({ name }: { name: string }) => <p>hello {name}</p>;
const render = (View: (p: { name: string }) => React.ReactElement) =>
  act(() =>
    root.render(
      <Suspense fallback={<i>loading</i>}>
        <View name="Ann" />
      </Suspense>,
    ),
  );

describe('lazyView', () => {
  it('shows the loading fallback until its code is there, and renders at once once preloaded', async () => {
    const load = vi.fn(async () => ({ default: Hello }));
    const cold = lazyView(load);
    render(cold);
    expect(host.textContent).toBe('loading');
    await act(async () => undefined);
    expect(host.textContent).toBe('hello Ann');

    const warm = lazyView(async () => ({ default: Hello }));
    await warm.preload();
    render(warm);
    expect(host.textContent).toBe('hello Ann');
    await warm.preload();
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('tries again after a failed load', async () => {
    const load = vi
      .fn<() => Promise<{ default: typeof Hello }>>()
      .mockRejectedValueOnce(new Error('chunk gone'))
      .mockResolvedValue({ default: Hello });
    const view = lazyView(load);
    await expect(view.preload()).rejects.toThrow('chunk gone');
    await view.preload();
    render(view);
    expect(host.textContent).toBe('hello Ann');
  });
});

describe('preloadViews', () => {
  it('loads one view after the other, goes past a failure, and stops when told', async () => {
    vi.useFakeTimers();
    const order: string[] = [];
    const view = (name: string, fails = false) => ({
      preload: vi.fn(async () => {
        order.push(name);
        if (fails) throw new Error(name);
      }),
    });
    const [a, b, c] = [view('a', true), view('b'), view('c')];
    preloadViews([a, undefined, b, c], 100);
    await vi.advanceTimersByTimeAsync(99);
    expect(order).toEqual([]);
    await vi.advanceTimersByTimeAsync(1000);
    expect(order).toEqual(['a', 'b', 'c']);

    const d = view('d');
    const e = view('e');
    const stop = preloadViews([d, e], 0);
    stop();
    await vi.advanceTimersByTimeAsync(1000);
    expect(d.preload).not.toHaveBeenCalled();
  });
});
