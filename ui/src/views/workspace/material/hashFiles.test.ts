// Hashing source files through a fake core: missing and failing files are skipped, every path is
// reported, and an aborted signal stops the workers before their next path.
import { afterEach, describe, expect, it } from 'vitest';
import { setBridge } from '../../../platform/bridge';
import { hashFiles } from './hashFiles';

function fakeCore(onHash?: (path: string) => void) {
  const hashed: string[] = [];
  setBridge({
    async invoke(cmd, args) {
      const path = String(args.path);
      if (cmd === 'file_exists') return { ok: true, value: !path.includes('gone') };
      if (cmd === 'hash_video') {
        hashed.push(path);
        onHash?.(path);
        if (path.includes('bad')) return { ok: false, error: { code: 'VIDEO.HASH_FAILED', detail: 'io' } };
        return { ok: true, value: { hash: `h-${path}`, sizeBytes: 1, ms: 1 } };
      }
      return { ok: false, error: 'unexpected' };
    },
    async shell() {
      return { ok: true, value: null };
    },
  });
  return hashed;
}

describe('hashFiles', () => {
  afterEach(() => setBridge(null));

  it('hashes the files that exist, skips failures and reports each path', async () => {
    const hashed = fakeCore();
    const seen: Array<[number, number]> = [];
    const out = await hashFiles(['/a.mp4', '/gone.mp4', '/bad.mp4', '/b.mp4'], (done, total) =>
      seen.push([done, total]),
    );
    expect(Object.keys(out).sort()).toEqual(['/a.mp4', '/b.mp4']);
    expect(out['/a.mp4'].hash).toBe('h-/a.mp4');
    expect(hashed).not.toContain('/gone.mp4');
    expect(seen.map((s) => s[0])).toEqual([1, 2, 3, 4]);
    expect(seen.every((s) => s[1] === 4)).toBe(true);
  });

  it('stops taking paths once the signal is aborted', async () => {
    const controller = new AbortController();
    const hashed = fakeCore(() => controller.abort());
    const paths = Array.from({ length: 10 }, (_, i) => `/v${i}.mp4`);
    await hashFiles(paths, undefined, controller.signal);
    expect(hashed.length).toBeLessThanOrEqual(3);
  });
});
