// @vitest-environment node
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { patchDocxBundle } from './packagePatch';
import { sha1, zipEntry } from './packaging';

const hex = (bytes: Uint8Array) => Buffer.from(bytes).toString('hex');

describe('sha1', () => {
  // Lengths around the padding's edges (55/56 bytes left take one or two last blocks) and a large one.
  it.each([0, 1, 55, 56, 63, 64, 65, 119, 120, 128, 100_003])('matches SHA-1 for %i bytes', (length) => {
    const bytes = Uint8Array.from({ length }, (_, i) => (i * 131 + (i >> 8)) & 255);
    expect(hex(sha1(bytes))).toBe(createHash('sha1').update(bytes).digest('hex'));
  });

  it('hashes only the view it is given, not the rest of its buffer', () => {
    const buffer = Uint8Array.from({ length: 300 }, (_, i) => i & 255);
    const view = buffer.subarray(7, 207);
    expect(hex(sha1(view))).toBe(createHash('sha1').update(view).digest('hex'));
  });
});

describe('zipEntry', () => {
  it.each([
    ['word/media/ab12.jpg', true],
    ['word/media/ab12.JPEG', true],
    ['word/media/ab12.png', true],
    ['word/media/ab12.gif', true],
    ['word/media/ab12.emf', false],
    ['word/media/ab12.svg', false],
    ['word/document.xml', false],
    ['word/media.jpg', false],
  ])('%s stored as it is: %s', (path, stored) => {
    const bytes = new Uint8Array([1, 2, 3]);
    expect(zipEntry(path, bytes)).toEqual(stored ? [bytes, { level: 0 }] : bytes);
  });
});

describe('patchDocxBundle', () => {
  const bundle = readFileSync(new URL('../../../../node_modules/docx/dist/index.mjs', import.meta.url), 'utf8');

  it('replaces the SHA-1 and the ZIP entries of the installed bundle and imports the helpers', () => {
    const patched = patchDocxBundle(bundle, '/helpers.ts');
    expect(
      patched.startsWith('import { sha1 as __packagingSha1, zipEntry as __packagingZipEntry } from "/helpers.ts";'),
    ).toBe(true);
    expect(patched).toContain('Array.from(__packagingSha1(');
    expect(patched).toContain('__packagingZipEntry(path, ');
  });

  it('fails, naming the text, on a bundle that has changed', () => {
    expect(() => patchDocxBundle(bundle.replace('Array.from(sha1(', 'Array.from(digest('), '/h.ts')).toThrow(
      /var hashedId = \(data\) => Array\.from\(sha1\(.*not found exactly once/,
    );
  });
});
