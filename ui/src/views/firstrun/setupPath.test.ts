import { describe, expect, it } from 'vitest';
import { resolveSetupPath } from './setupPath';

describe('resolveSetupPath', () => {
  const writable = new Set(['/docs/lib', '/home/u/Evidence-Library']);
  const probed: string[] = [];
  const probe = async (path: string) => {
    probed.push(path);
    if (!writable.has(path)) throw new Error(`not writable: ${path}`);
  };

  it.each([
    [
      'an empty field is the default library, not probed',
      '  ',
      '/home/u/Evidence-Library',
      { ok: true, path: '', fallbackUsed: false },
      [],
    ],
    [
      'a writable folder, trimmed',
      ' /docs/lib ',
      '/home/u/Evidence-Library',
      { ok: true, path: '/docs/lib', fallbackUsed: false },
      ['/docs/lib'],
    ],
    [
      'a locked folder gives way to a writable fallback',
      '/locked',
      '/home/u/Evidence-Library',
      { ok: true, path: '/home/u/Evidence-Library', fallbackUsed: true },
      ['/locked', '/home/u/Evidence-Library'],
    ],
    [
      'a locked fallback fails with its own failure',
      '/locked',
      '/also-locked',
      { ok: false, failure: new Error('not writable: /also-locked') },
      ['/locked', '/also-locked'],
    ],
    [
      'a fallback equal to the folder is not tried again',
      '/locked',
      '/locked',
      { ok: false, failure: new Error('not writable: /locked') },
      ['/locked'],
    ],
    [
      'without a fallback the first failure stands',
      '/locked',
      null,
      { ok: false, failure: new Error('not writable: /locked') },
      ['/locked'],
    ],
  ])('%s', async (_what, field, fallback, result, probes) => {
    probed.length = 0;
    expect(await resolveSetupPath(field, probe, async () => fallback)).toEqual(result);
    expect(probed).toEqual(probes);
  });
});
