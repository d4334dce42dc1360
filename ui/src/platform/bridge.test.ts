import zlib from 'node:zlib';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { bridge } from './bridge';

afterEach(() => vi.unstubAllGlobals());

describe('the bridge', () => {
  const envelope = { ok: true, value: [{ id: 1, name: '现场记录.png' }] };

  it.each([
    ['deflated', { 'X-Bridge-Encoding': 'deflate' }, zlib.deflateSync(JSON.stringify(envelope))],
    ['plain', {}, Buffer.from(JSON.stringify(envelope))],
  ])('reads a %s reply as the same envelope and says that it takes deflated ones', async (_kind, headers, body) => {
    const fetchMock = vi.fn(async () => new Response(new Uint8Array(body), { status: 200, headers }));
    vi.stubGlobal('fetch', fetchMock);
    expect(await bridge().invoke('shots_list', { project_id: 'p' })).toEqual(envelope);
    const [url, init] = fetchMock.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe('/__bridge/invoke');
    expect(init.headers).toEqual({ 'X-Bridge-Accept': 'deflate' });
  });

  it('names a damaged deflated reply instead of answering a value', async () => {
    const damaged = new Uint8Array(zlib.deflateSync(JSON.stringify(envelope)).subarray(0, 12));
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response(damaged, { headers: { 'X-Bridge-Encoding': 'deflate' } })),
    );
    await expect(bridge().invoke('shots_list', {})).rejects.toThrow();
  });
});
