// Benchmark: paginating books of 1,000, 2,000, 4,000 and 8,000 shots (front matter, chapters of
// grids, featured pages, captions, annotations and one evidence note per shot) in Node, as the
// page view does on every change. Prints per size the time of each pass, the total (wall and
// processor time) and the cost per shot, so that growth shows; the goals are under 250 ms at
// 1,000 shots and under 1 s at 8,000. The paginator is bundled from the page's sources with
// esbuild first (BOOK_BENCH_SRC names another checkout's root to measure that one instead).
import { build } from '../../ui/node_modules/esbuild/lib/main.js';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { bigBook } from './bookFixture.mjs';

const SIZES = (process.env.BOOK_BENCH_SHOTS ?? '1000,2000,4000,8000').split(',').map(Number);
const ROUNDS = Number(process.env.BOOK_BENCH_ROUNDS ?? 5);
const root = path.resolve(process.env.BOOK_BENCH_SRC ?? path.join(import.meta.dirname, '../..'));
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'book-bench-'));
const outfile = path.join(dir, 'paginate.mjs');
const entry = path.join(dir, 'entry.ts');
fs.writeFileSync(
  entry,
  [
    `export { paginate } from ${JSON.stringify(path.join(root, 'ui/src/book/layout/paginate.ts'))};`,
    `export { normalizeDocModel } from ${JSON.stringify(path.join(root, 'ui/src/book/model/normalize.ts'))};`,
  ].join('\n'),
);
await build({ entryPoints: [entry], bundle: true, format: 'esm', platform: 'node', outfile, logLevel: 'error' });
const { paginate, normalizeDocModel } = await import(pathToFileURL(outfile).href);
fs.rmSync(dir, { recursive: true, force: true });

const ms = (v) => `${v.toFixed(1)} ms`;
const cpuMs = () => {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
};

console.log(
  `book_paginate (${root}), load average ${os
    .loadavg()
    .map((l) => l.toFixed(1))
    .join(' ')}`,
);
const table = [];
for (const shots of SIZES) {
  const { book, context, ids } = bigBook({ shots });
  const doc = normalizeDocModel(book);
  const ctx = {
    ...context,
    images: Object.fromEntries(ids.map((id) => [id, { w: 1600, h: 1200, src: `img/${id}.jpg` }])),
  };
  // One warm-up, then the median of the rounds (by wall time).
  paginate(doc, ctx);
  const rounds = [];
  let layout;
  for (let r = 0; r < ROUNDS; r += 1) {
    const passes = [];
    const cpu = cpuMs();
    const started = performance.now();
    layout = paginate(doc, ctx, (_pass, t) => passes.push(t));
    rounds.push({ total: performance.now() - started, cpu: cpuMs() - cpu, passes });
  }
  rounds.sort((a, b) => a.total - b.total);
  const median = rounds[Math.floor(ROUNDS / 2)];
  const items = layout.pages.reduce((n, p) => n + p.items.length, 0);
  console.log(
    `  ${shots} shots (${Object.keys(context.annotations).length} annotated, ${context.notes.length} evidence notes) -> ${layout.pages.length} pages, ${items} items, ${layout.headings.length} contents entries`,
  );
  console.log(`    passes (median round): ${median.passes.map(ms).join(', ')} (${median.passes.length} passes)`);
  console.log(
    `    total: median ${ms(median.total)} (processor ${ms(median.cpu)}), best ${ms(rounds[0].total)} over ${ROUNDS} rounds`,
  );
  table.push({ shots, total: median.total, cpu: median.cpu, passes: median.passes.length });
}
const goal = (shots) => (shots <= 1000 ? 250 : shots <= 8000 ? 1000 : Infinity);
console.log('  shots   passes   median     per shot   processor per shot   goal');
for (const r of table) {
  const mark = goal(r.shots) === Infinity ? '' : `${r.total < goal(r.shots) ? 'ok' : 'MISSED'} (< ${goal(r.shots)} ms)`;
  console.log(
    `  ${String(r.shots).padStart(5)}   ${String(r.passes).padStart(6)}   ${ms(r.total).padStart(9)}   ${(r.total / r.shots).toFixed(3)} ms   ${(r.cpu / r.shots).toFixed(3).padStart(9)} ms          ${mark}`,
  );
}
