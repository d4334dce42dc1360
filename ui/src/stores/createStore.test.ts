import { act, createElement } from 'react';
import { createRoot } from 'react-dom/client';
import { describe, expect, it } from 'vitest';
import { createStore, shallowEqual, useStore } from './createStore';

describe('createStore', () => {
  it('notifies on change only, and survives a listener that unsubscribes while notified', () => {
    const store = createStore({ n: 1 });
    const seen: number[] = [];
    const off = store.subscribe(() => {
      seen.push(store.get().n);
      off();
    });
    store.subscribe(() => seen.push(-store.get().n));
    const same = store.get();
    store.set(same);
    store.update((v) => ({ n: v.n + 1 }));
    store.update((v) => ({ n: v.n + 1 }));
    expect(seen).toEqual([2, -2, -3]);
  });

  it.each([
    [{ a: 1 }, { a: 1 }, true],
    [{ a: 1 }, { a: 2 }, false],
    [{ a: 1 }, { a: 1, b: 2 }, false],
    [[1, 2], [1, 2], true],
    [null, {}, false],
  ])('shallowEqual(%j, %j) is %s', (a, b, expected) => {
    expect(shallowEqual(a as unknown, b as unknown)).toBe(expected);
  });
});

describe('useStore', () => {
  it('re-renders when its selection changes and not otherwise', () => {
    (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
    const store = createStore({ a: 1, b: 1 });
    let renders = 0;
    const View = () => {
      renders += 1;
      return createElement('span', null, String(useStore(store, (v) => v.a)));
    };
    const host = document.createElement('div');
    const root = createRoot(host);
    act(() => root.render(createElement(View)));
    expect(host.textContent).toBe('1');
    act(() => store.update((v) => ({ ...v, b: 2 })));
    expect(renders).toBe(1);
    act(() => store.update((v) => ({ ...v, a: 5 })));
    expect(host.textContent).toBe('5');
    expect(renders).toBe(2);
    act(() => root.unmount());
  });
});
