// Benchmark: paginating a 1,000-shot book (front matter, ten chapters of grids, featured pages,
// captions, annotations and one evidence note per shot) in Node, as the page view does on every
// change. Prints the time of each pass, the passes, the total and the pages; the goal is a total
// under 1 s. The paginator is bundled from the page's sources with esbuild first.
import { build } from '../../ui/node_modules/esbuild/lib/main.js';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { bigBook } from './bookFixture.mjs';

const SHOTS = Number(process.env.BOOK_BENCH_SHOTS ?? 1000);
const ROUNDS = 5;
const root = path.resolve(import.meta.dirname, '../..');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'book-bench-'));
const outfile = path.join(dir, 'paginate.mjs');
const entry = path.join(dir, 'entry.ts');
fs.writeFileSync(entry, [
  `export { paginate } from ${JSON.stringify(path.join(root, 'ui/src/book/layout/paginate.ts'))};`,
  `export { normalizeDocModel } from ${JSON.stringify(path.join(root, 'ui/src/book/model/normalize.ts'))};`,
].join('\n'));
await build({ entryPoints: [entry], bundle: true, format: 'esm', platform: 'node', outfile, logLevel: 'error' });
const { paginate, normalizeDocModel } = await import(pathToFileURL(outfile).href);
fs.rmSync(dir, { recursive: true, force: true });

const { book, context, ids } = bigBook({ shots: SHOTS });
const doc = normalizeDocModel(book);
const ctx = { ...context, images: Object.fromEntries(ids.map((id) => [id, { w: 1600, h: 1200, src: `img/${id}.jpg` }])) };

// One warm-up, then the best and the median of five rounds.
paginate(doc, ctx);
const rounds = [];
let layout;
for (let r = 0; r < ROUNDS; r += 1) {
  const passes = [];
  const started = performance.now();
  layout = paginate(doc, ctx, (_pass, ms) => passes.push(ms));
  rounds.push({ total: performance.now() - started, passes });
}
rounds.sort((a, b) => a.total - b.total);
const median = rounds[Math.floor(ROUNDS / 2)];
const items = layout.pages.reduce((n, p) => n + p.items.length, 0);
const ms = (v) => `${v.toFixed(1)} ms`;
console.log(`book_paginate: ${SHOTS} shots (${Object.keys(context.annotations).length} annotated, ${context.notes.length} evidence notes) -> ${layout.pages.length} pages, ${items} items, ${layout.headings.length} contents entries`);
console.log(`  passes (median round): ${median.passes.map(ms).join(', ')} (${median.passes.length} passes)`);
console.log(`  total: median ${ms(median.total)}, best ${ms(rounds[0].total)} over ${ROUNDS} rounds (goal: under 1000 ms) ${median.total < 1000 ? 'ok' : 'MISSED'}`);
