import { readFileSync } from 'node:fs';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setBridge } from '../platform/bridge';
import { installFakeBridge } from '../testing/fakeBridge';
import { reportBootErrors } from './bootErrors';
import { isSuppressedKey } from './inputFilters';
import { structuredCloneFallback } from './polyfills';

afterEach(() => setBridge(null));

describe('boot error collection', () => {
  it('keeps the first 10 failures and reports the first 5', async () => {
    const html = readFileSync(`${process.cwd()}/index.html`, 'utf8');
    const inline = /<script>([\s\S]*?)<\/script>/.exec(html)![1];
    new Function(inline)();
    for (let i = 1; i <= 11; i += 1) window.dispatchEvent(new ErrorEvent('error', { error: new Error(`e${i}`) }));
    const rejection = new Event('unhandledrejection') as Event & { reason: unknown };
    rejection.reason = 'late';
    window.dispatchEvent(rejection);
    const list = (window as unknown as { __bootErrors: string[] }).__bootErrors;
    expect(list).toEqual(['e1', 'e2', 'e3', 'e4', 'e5', 'e6', 'e7', 'e8', 'e9', 'e10']);

    const fake = installFakeBridge();
    reportBootErrors();
    await vi.waitFor(() =>
      expect(fake.calls[0]).toEqual({
        cmd: 'diag_report',
        args: { code: 'BOOT_JS_ERROR', detail: 'e1 | e2 | e3 | e4 | e5' },
      }),
    );
  });
});

describe('key filter', () => {
  const k = (key: string, mods: Partial<Record<'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey', boolean>> = {}) => ({
    key,
    ctrlKey: false,
    metaKey: false,
    altKey: false,
    shiftKey: false,
    ...mods,
  });
  it.each([
    [k('F12'), true],
    [k('I', { ctrlKey: true, shiftKey: true }), true],
    [k('j', { metaKey: true, altKey: true }), true],
    [k('c', { ctrlKey: true, shiftKey: true }), true],
    [k('u', { ctrlKey: true }), true],
    [k('u', { ctrlKey: true, shiftKey: true }), false],
    [k('c', { ctrlKey: true }), false],
    [k('i'), false],
    [k('s', { ctrlKey: true, shiftKey: true }), false],
  ])('%j', (e, suppressed) => {
    expect(isSuppressedKey(e)).toBe(suppressed);
  });
});

describe('structured clone fallback', () => {
  it('copies nested values with cycles', () => {
    const src: Record<string, unknown> = {
      d: new Date(5),
      r: /a/gi,
      buf: new Uint8Array([1, 2]),
      m: new Map([[1, { x: 1 }]]),
      s: new Set([1]),
      list: [1, { y: 2 }],
    };
    src.self = src;
    const copy = structuredCloneFallback(src);
    expect(copy).not.toBe(src);
    expect(copy.self).toBe(copy);
    expect((copy.d as Date).getTime()).toBe(5);
    expect(String(copy.r)).toBe('/a/gi');
    expect([...(copy.buf as Uint8Array)]).toEqual([1, 2]);
    expect(copy.buf).not.toBe(src.buf);
    expect((copy.m as Map<number, unknown>).get(1)).toEqual({ x: 1 });
    expect(copy.list).toEqual([1, { y: 2 }]);
  });
});
