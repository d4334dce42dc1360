import { describe, expect, it } from 'vitest';
import type { AnnotationItem } from '../../../annotations/items';
import { finishDraft, moveDraft, startDraft, textItem, type DrawKind } from './gesture';
import { change, HISTORY_LIMIT, redo, replace, startHistory, undo } from './history';
import { nodeLayout, rewriteItem } from './selectNodes';

const pen = { color: '#ff3b30', size: 3, amp: 2 };

function drag(kind: DrawKind, from: [number, number], to: [number, number], steps = 1, color = pen.color) {
  let d = startDraft(kind, { x: from[0], y: from[1] }, { ...pen, color });
  for (let i = 1; i <= steps; i += 1) {
    d = moveDraft(d, { x: from[0] + ((to[0] - from[0]) * i) / steps, y: from[1] + ((to[1] - from[1]) * i) / steps });
  }
  return finishDraft(d);
}

describe('drawing a new item', () => {
  // Fractions come from pixel divisions (9 px of 900), as the layer computes them.
  it.each([
    ['a click without movement', 'rect', [0.5, 0.5], [0.5, 0.5], 1, false],
    ['a drag of 1 % each way', 'rect', [0.5, 0.5], [459 / 900, 459 / 900 + 0.0], 1, false],
    ['a drag of 1 % measured in pixels', 'rect', [90 / 900, 90 / 900], [99 / 900, 99 / 900], 1, false],
    ['slightly more than 1 %', 'rect', [0.5, 0.5], [0.5 + 11 / 900, 0.5 + 11 / 900], 1, true],
    ['wide but only 1 % high', 'highlight', [0.1, 0.1], [0.6, 0.11], 1, false],
    ['a mask box', 'mask', [0.1, 0.1], [0.3, 0.3], 1, true],
    ['an arrow of 1 %', 'arrow', [0.2, 0.2], [0.21, 0.2], 1, false],
    ['an arrow of 2 %', 'arrow', [0.2, 0.2], [0.22, 0.2], 1, true],
    ['a stroke of two points', 'pen', [0.2, 0.2], [0.5, 0.5], 1, false],
    ['a stroke of three points', 'pen', [0.2, 0.2], [0.5, 0.5], 2, true],
  ] as const)('%s', (_, kind, from, to, steps, kept) => {
    expect(drag(kind, [...from] as [number, number], [...to] as [number, number], steps) !== null).toBe(kept);
  });

  it('keeps boxes from the smaller corner with the extents as size, clamped to the image', () => {
    expect(drag('rect', [0.6, 0.7], [-0.5, 0.2])).toMatchObject({
      kind: 'rect',
      x: 0,
      y: 0.2,
      w: 0.6,
      h: expect.closeTo(0.5, 9),
    });
  });

  it.each([
    ['#ff3b30', '#000000'],
    ['#FF3B30', '#000000'],
    ['#2563eb', '#2563eb'],
  ])('a mask drawn with %s is %s', (color, stored) => {
    expect(drag('mask', [0.1, 0.1], [0.4, 0.4], 1, color)?.color).toBe(stored);
  });

  it('gives waves the amplitude and lines their ends', () => {
    expect(drag('wave', [0.1, 0.2], [0.5, 0.6])).toEqual({
      kind: 'wave',
      color: '#ff3b30',
      size: 3,
      amp: 2,
      x1: 0.1,
      y1: 0.2,
      x2: 0.5,
      y2: 0.6,
    });
  });

  it.each([
    ['  ', null],
    ['', null],
    [' note \n', { kind: 'text', text: 'note', x: 0.25, y: 0.5, color: '#ff3b30', size: 16, relSize: 0.02 }],
  ])('a text field holding %j gives %j', (value, item) => {
    expect(textItem({ x: 0.25, y: 0.5 }, value, { ...pen, size: 16 }, 800)).toEqual(item);
  });
});

describe('rewriting an item after a select gesture', () => {
  const W = 800;
  const H = 600;
  const moved = (item: AnnotationItem, dx: number, dy: number, extra = {}) => {
    const layout = nodeLayout(item, W, H, { w: 100, h: 20 });
    return rewriteItem(
      item,
      layout,
      { x: layout.x + dx, y: layout.y + dy, scaleX: 1, scaleY: 1, rotation: 0, ...extra },
      W,
      H,
    );
  };

  it('moves both ends of an arrow by a tenth of the width and keeps its length', () => {
    const arrow: AnnotationItem = { kind: 'arrow', x1: 0.2, y1: 0.3, x2: 0.5, y2: 0.7 };
    const out = moved(arrow, W / 10, 0);
    expect(out.x1).toBeCloseTo(0.3, 9);
    expect(out.x2).toBeCloseTo(0.6, 9);
    expect([out.y1, out.y2]).toEqual([expect.closeTo(0.3, 9), expect.closeTo(0.7, 9)]);
  });

  it('scales a box about its centre and stores the rotation to a tenth of a degree', () => {
    const box: AnnotationItem = { kind: 'rect', x: 0.25, y: 0.25, w: 0.5, h: 0.5 };
    const out = moved(box, 0, 0, { scaleX: 0.5, scaleY: 2, rotation: 33.333 });
    expect(out).toMatchObject({ x: 0.375, y: 0, w: 0.25, h: 1, rot: 33.3 });
  });

  it('scales the points of a stroke from their centre', () => {
    const stroke: AnnotationItem = {
      kind: 'pen',
      points: [
        { x: 0.4, y: 0.4 },
        { x: 0.6, y: 0.6 },
        { x: 0.5, y: 0.4 },
      ],
    };
    const out = moved(stroke, 0, 0, { scaleX: 2, scaleY: 2 });
    expect(out.points?.map((p) => [p.x, p.y].map((v) => Math.round(v * 1000) / 1000))).toEqual([
      [0.3, 0.3],
      [0.7, 0.7],
      [0.5, 0.3],
    ]);
  });

  it('grows a text by the mean scale and keeps it within the font limits', () => {
    const text: AnnotationItem = { kind: 'text', x: 0.1, y: 0.1, text: 'A', size: 200 };
    expect(moved(text, 0, 0, { scaleX: 1.5, scaleY: 1.5 }).size).toBe(240);
    expect(moved({ ...text, size: 20 }, 0, 0, { scaleX: 2, scaleY: 1 }).size).toBe(30);
  });

  it('keeps a box dragged past the edge inside the image', () => {
    expect(moved({ kind: 'rect', x: 0.8, y: 0.1, w: 0.1, h: 0.1 }, W, 0)).toMatchObject({ x: 1 });
  });
});

describe('history', () => {
  it('keeps the last 50 of 51 changes and undoes them in order', () => {
    let h = startHistory<number>(0);
    for (let i = 1; i <= 51; i += 1) h = change(h, i);
    expect(h.undo).toHaveLength(HISTORY_LIMIT);
    expect(h.undo[0]).toBe(1);
    let steps = 0;
    while (h.undo.length) {
      h = undo(h);
      steps += 1;
    }
    expect([steps, h.current, h.redo.length]).toEqual([50, 1, 50]);
  });

  it('redoes what was undone and drops the redo stack on a new change', () => {
    let h = change(change(startHistory('a'), 'b'), 'c');
    h = undo(undo(h));
    expect([h.current, h.redo]).toEqual(['a', ['b', 'c']]);
    h = redo(h);
    expect([h.current, h.undo, h.redo]).toEqual(['b', ['a'], ['c']]);
    expect(change(h, 'x').redo).toEqual([]);
  });

  it('leaves both stacks alone when clearing, and ignores undo and redo on empty stacks', () => {
    const h = change(startHistory([1]), [1, 2]);
    expect(replace(h, [])).toEqual({ current: [], undo: [[1]], redo: [] });
    expect(redo(h)).toBe(h);
    expect(undo(startHistory(1))).toEqual(startHistory(1));
  });
});
