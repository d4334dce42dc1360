// Reads the page's sources for the text keys they use: every quoted literal shaped like a key of
// a known family (`t('…')`, `translateIn(lang, '…')`, key columns of tables, `key: '…'` fields…)
// and every template literal that builds a key at run time. Comments are skipped. Read by the
// dictionary audit only.
import fs from 'node:fs';
import path from 'node:path';

export const SOURCE_ROOT = path.resolve(import.meta.dirname, '../..');

function sourceFiles(dir: string): string[] {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) return p === path.join(SOURCE_ROOT, 'i18n') ? [] : sourceFiles(p);
    return /\.tsx?$/.test(e.name) && !e.name.includes('.test.') ? [p] : [];
  });
}

function withoutComments(text: string): string {
  return text.replace(/\/\*[\s\S]*?\*\//g, '').replace(/^\s*\/\/.*$/gm, '');
}

export interface SourceKeys {
  /** Literal keys, each with the files that use it. */
  literal: Map<string, string[]>;
  /** Templates with `*` in place of the interpolation, each with the files that use it. */
  templates: Map<string, string[]>;
}

/** The keys of the given families the page's sources use, outside the translation module. */
export function scanSourceKeys(families: ReadonlySet<string>): SourceKeys {
  const literal = new Map<string, string[]>();
  const templates = new Map<string, string[]>();
  const add = (map: Map<string, string[]>, key: string, file: string) =>
    map.set(key, [...(map.get(key) ?? []), path.relative(SOURCE_ROOT, file)]);
  for (const file of sourceFiles(SOURCE_ROOT)) {
    const text = withoutComments(fs.readFileSync(file, 'utf8'));
    for (const m of text.matchAll(/(['"])([a-z_]+(?:\.[A-Za-z0-9_]+)+)\1/g))
      if (families.has(m[2].split('.')[0])) add(literal, m[2], file);
    for (const m of text.matchAll(/`([a-z_]+\.[A-Za-z0-9_.]*\$\{[^`]*)`/g))
      if (families.has(m[1].split('.')[0])) add(templates, m[1].replace(/\$\{[^}]*\}/g, '*'), file);
  }
  return { literal, templates };
}

/** The error codes the core's sources fail with (quoted `AREA.NAME` literals). */
export function coreErrorCodes(): string[] {
  const root = path.resolve(SOURCE_ROOT, '../../src');
  const codes = new Set<string>();
  const walk = (dir: string): void => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else if (/\.(cpp|h)$/.test(e.name))
        for (const m of fs.readFileSync(p, 'utf8').matchAll(/"([A-Z]+\.[A-Z_]+)"/g)) codes.add(m[1]);
    }
  };
  walk(root);
  return [...codes].sort();
}
