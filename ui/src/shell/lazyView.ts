// Views whose code is loaded on first use, or ahead of it while the page is idle.
//
// A view rendered while its code is still loading shows its slot's loading text; once React has
// shown such a fallback it holds back what replaces it for about 300 ms (so that it does not
// flicker), and the view's own reads start only after that. A view whose code was loaded ahead
// renders at once, without suspending.
import { createElement, lazy, type ComponentType, type ReactElement } from 'react';

export type LazyView<P = object> = ((props: P) => ReactElement) & {
  /** Loads the view's code; resolves once it is there, rejects when it cannot be loaded. */
  preload(): Promise<void>;
};

export function lazyView<P extends object>(load: () => Promise<{ default: ComponentType<P> }>): LazyView<P> {
  let loaded: ComponentType<P> | null = null;
  let loading: Promise<{ default: ComponentType<P> }> | null = null;
  const start = () =>
    (loading ??= load().then(
      (module) => {
        loaded = module.default;
        return module;
      },
      (error: unknown) => {
        loading = null;
        throw error;
      },
    ));
  const Suspending = lazy(start);
  const View = (props: P) => createElement(loaded ?? Suspending, props);
  View.preload = () => start().then(() => undefined);
  return View;
}

/**
 * Loads the given views' code one after the other, starting after `delayMs`.
 * A view that fails to load is left to its first use (which then shows the failure). Answers a
 * function that stops what has not started yet.
 */
export function preloadViews(list: readonly (Pick<LazyView, 'preload'> | undefined)[], delayMs = 100): () => void {
  let stopped = false;
  const queue = list.filter((v) => !!v);
  const next = () => {
    const view = queue.shift();
    if (stopped || !view) return;
    view.preload().then(next, next);
  };
  const timer = window.setTimeout(next, delayMs);
  return () => {
    stopped = true;
    window.clearTimeout(timer);
  };
}
