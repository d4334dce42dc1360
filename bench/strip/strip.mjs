// Benchmark: the shot strip's store with 5,000 shots of one video (STRIP_BENCH_SHOTS to change), in
// Node with the page's sources bundled by esbuild and a scripted core. Prints the time to load the
// strip (entries built and sorted from `shots_list_video`), the cost of one playback time update
// (focus and selection kept) and of one wheel step, each as the median of many runs, and the
// number of cells the strip builds round the focus (the per-frame drawing cost).
import { build } from '../../ui/node_modules/esbuild/lib/main.js';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const SHOTS = Number(process.env.STRIP_BENCH_SHOTS ?? 5000);
const root = path.resolve(import.meta.dirname, '../..');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'strip-bench-'));
const outfile = path.join(dir, 'strip.mjs');
const entry = path.join(dir, 'entry.ts');
const src = (p) => JSON.stringify(path.join(root, 'ui/src', p));
fs.writeFileSync(entry, [
  `export { createStripStore } from ${src('views/workspace/player/strip/stripStore.ts')};`,
  `export { isBuilt } from ${src('views/workspace/player/strip/stripLayout.ts')};`,
  `export { setBridge } from ${src('platform/bridge.ts')};`,
].join('\n'));
await build({
  entryPoints: [entry], bundle: true, format: 'esm', platform: 'node', outfile, logLevel: 'error',
  loader: { '.css': 'empty' }, define: { 'import.meta.env.DEV': 'false' },
});

// The page's surroundings: a window with events and local storage.
const store = new Map();
globalThis.window = Object.assign(new EventTarget(), {
  localStorage: { getItem: (k) => store.get(k) ?? null, setItem: (k, v) => store.set(k, String(v)), removeItem: (k) => store.delete(k) },
});
globalThis.localStorage = globalThis.window.localStorage;
globalThis.CustomEvent ??= class extends Event {
  constructor(name, init) {
    super(name);
    this.detail = init?.detail;
  }
};

const { createStripStore, isBuilt, setBridge } = await import(pathToFileURL(outfile).href);
fs.rmSync(dir, { recursive: true, force: true });

const shots = Array.from({ length: SHOTS }, (_, i) => {
  const t = (i * 0.73).toFixed(2);
  return {
    id: i + 1, fileId: 7, relPath: `p/shots/raw/clip@${t}.png`, thumbRelPath: `p/shots/.thumbs/clip@${t}.png`, name: `clip@${t}.png`,
    timeSecs: Number(t), createdMs: 1, updatedMs: 2, featured: i % 17 === 0 ? 1 : 0, focusPurpose: '', focusNote: '', videoName: '',
    videoId: 'v1', logicalTime: 0,
  };
});
const answers = { shots_list_video: shots, shot_tags_map: { links: [] }, tag_list: [], video_categories: [], shot_annotations_all: [] };
setBridge({
  invoke: async (cmd) => ({ ok: true, value: answers[cmd] ?? null }),
  shell: async () => ({ ok: true, value: null }),
});

const video = { id: 'v1', kind: 'video', path: '/m/clip.mp4', name: 'clip', files: ['/m/clip.mp4'], filesMeta: {}, fileIds: { '/m/clip.mp4': 7 }, position: 0, addedMs: 0, done: false };
const playback = (t) => ({ projectId: 'p1', video, currentFilePath: '/m/clip.mp4', logicalTime: t, imageSet: false, fileOffsets: new Map([['/m/clip.mp4', 0]]) });
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const loads = [];
for (let r = 0; r < 7; r += 1) {
  const strip = createStripStore({ onSeek() {}, notify() {} });
  strip.setPlayback(playback(0));
  const started = performance.now();
  await strip.reload();
  loads.push(performance.now() - started);
  strip.dispose();
}

const strip = createStripStore({ onSeek() {}, notify() {} });
strip.setPlayback(playback(0));
await strip.reload();
let notified = 0;
strip.subscribe(() => (notified += 1));
// One warm-up pass over the timeline, then the measured pass.
for (let i = 0; i < 2000; i += 1) strip.setPlayback(playback((i / 2000) * SHOTS * 0.73));
notified = 0;
const updates = [];
const duration = SHOTS * 0.73;
for (let i = 0; i < 2000; i += 1) {
  const started = performance.now();
  strip.setPlayback(playback(((i + 0.5) / 2000) * duration));
  updates.push(performance.now() - started);
}
const updateRenders = notified;
const wheels = [];
for (let i = 0; i < 2000; i += 1) {
  const started = performance.now();
  strip.moveFocus(i % 2 ? -3 : 4);
  wheels.push(performance.now() - started);
}
const built = strip.getSnapshot().entries.filter((_, i) => isBuilt(i - 2500, false)).length;
const builtLow = strip.getSnapshot().entries.filter((_, i) => isBuilt(i - 2500, true)).length;
strip.dispose();

console.log(`shots: ${SHOTS}`);
console.log(`strip load (entries built and sorted): median ${median(loads).toFixed(2)} ms, best ${Math.min(...loads).toFixed(2)} ms`);
console.log(`playback time update: median ${(median(updates) * 1000).toFixed(1)} µs, worst ${(Math.max(...updates) * 1000).toFixed(1)} µs; ${updateRenders} of 2000 updates (each moving the focus) re-rendered the strip`);
console.log(`wheel step: median ${(median(wheels) * 1000).toFixed(1)} µs`);
console.log(`cells built round the focus: ${built} (low lag: ${builtLow})`);
