// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { layoutPass, type PassInput } from './pass';
import type { SectionCache } from './sectionCache';
import { book, context, evidenceNote, FRONT, refs } from './paginateFixtures';

describe('sections set in again by a later pass', () => {
  // Chapters of every kind of block, with blank pages, page setups and shots shown twice, behind
  // front matter whose contents grow once the entries are known (so the chapters move on).
  const chapter = (i: number) => ({
    id: `c${i}`,
    blocks: [
      ...(i % 3 === 0 ? [{ id: `ps${i}`, kind: 'pageSetup', size: 'A5', landscape: true }] : []),
      { id: `h${i}`, kind: 'heading', text: `第${i}章`, level: 1 },
      { id: `s${i}`, kind: 'heading', text: `第${i}节`, level: 2, inToc: true },
      { id: `t${i}`, kind: 'text', text: '以下截图按时间先后排列。'.repeat(i + 1) },
      { id: `g${i}`, kind: 'grid', manualLayout: true, cols: 2, rows: 2, shotRefs: refs(5, 1 + i * 3) },
      ...(i % 2 === 0 ? [{ id: `b${i}`, kind: 'blank', pages: 2 }] : []),
      { id: `f${i}`, kind: 'feature', title: '重点图', refs: [{ shotId: 2 + i * 3, featured: true }] },
      ...(i % 4 === 1 ? [{ id: `d${i}`, kind: 'divider', style: 'page' }] : []),
      ...(i % 4 === 3 ? [{ id: `e${i}`, kind: 'blank', pages: 1 }] : []),
    ],
  });
  const doc = book([FRONT, ...Array.from({ length: 12 }, (_, i) => chapter(i))]);
  const ctx = context({
    notes: refs(30).map(({ shotId }) => evidenceNote(shotId, `第${shotId}张截图显示嫌疑人出现在门口。`)),
    annotations: { 4: [{ kind: 'wave', x1: 0.1, y1: 0.9, x2: 0.9, y2: 0.9 }] },
  });

  it('lays out what a full pass lays out, at the pages the later pass puts them on', () => {
    const sections: SectionCache = new Map();
    const first = layoutPass(doc, ctx, { entries: [], shotPageLabel: () => undefined, sections });
    expect(sections.size).toBe(12);
    const later: PassInput = { entries: first.headings, shotPageLabel: (id) => String(first.shotPages[id] ?? '') };
    const replayed = layoutPass(doc, ctx, { ...later, sections });
    const full = layoutPass(doc, ctx, later);
    expect(full.pages.length).toBeGreaterThan(first.pages.length);
    expect(replayed).toEqual(full);
    expect(JSON.stringify(replayed)).toBe(JSON.stringify(full));
  });
});
