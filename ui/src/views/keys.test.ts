// Every literal text key these views look up exists in the English dictionary (which the Chinese
// one mirrors), so that no view shows a bare key.
import fs from 'node:fs';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { DICTIONARIES } from '../i18n/dictionaries';

function sources(dir: string): string[] {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) return sources(p);
    return /\.tsx?$/.test(e.name) && !e.name.includes('.test.') ? [p] : [];
  });
}

describe('text keys of the views', () => {
  const files = sources(import.meta.dirname);
  it.each(files.map((f) => [path.relative(import.meta.dirname, f), f]))('%s', (_name, file) => {
    const text = fs.readFileSync(file, 'utf8');
    const keys = [...text.matchAll(/\b(?:t|tr|translateIn\(\w+,)\s*\(?\s*'([a-z_]+\.[A-Za-z0-9_.]+)'/g)].map(
      (m) => m[1],
    );
    const missing = keys.filter((k) => DICTIONARIES.en[k] === undefined);
    expect(missing).toEqual([]);
  });
});
