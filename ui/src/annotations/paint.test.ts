import { describe, expect, it } from 'vitest';
import { itemColor, placedArrowHead, placedStroke, placedTextSize, placedWavePoints } from './paint';

describe('placed annotation measures', () => {
  it.each([
    [{ kind: 'rect' }, 800, 0.5, 3],
    [{ kind: 'rect', size: 4 }, 400, 0.5, 2],
    [{ kind: 'rect', size: 0 }, 800, 0.4, 0.4],
    [{ kind: 'rect', size: Number.NaN }, 1600, 0.5, 6],
  ] as const)('stroke of %o placed %i wide (min %f) is %f', (item, width, min, want) => {
    expect(placedStroke(item, width, min)).toBeCloseTo(want, 10);
  });

  it.each([
    [{ kind: 'text' }, 800, 16],
    [{ kind: 'text', size: 20 }, 400, 10],
    [{ kind: 'text', size: 20, relSize: 0.05 }, 400, 20],
    [{ kind: 'text', relSize: Number.POSITIVE_INFINITY, size: 8 }, 800, 8],
    [{ kind: 'text', size: 0 }, 800, 1],
  ] as const)('text of %o placed %i wide is %f', (item, width, want) =>
    expect(placedTextSize(item, width)).toBeCloseTo(want, 10),
  );

  it.each([
    [{}, '#ff3b30', '#ff3b30'],
    [{ color: '' }, '#000000', '#000000'],
    [{ color: 7 }, '#000000', '#000000'],
    [{ color: '#123456' }, '#000000', '#123456'],
  ])('colour of %o with fallback %s is %s', (item, fallback, want) => expect(itemColor(item, fallback)).toBe(want));
});

describe('placed waves and arrow heads', () => {
  it('a wave samples the line, stays within the capped amplitude and ends at the end point', () => {
    const pts = placedWavePoints({ x: 0, y: 0 }, { x: 100, y: 0 }, 50, 42, 3);
    expect(pts).toHaveLength(35);
    expect(pts[0]).toEqual({ x: 0, y: 0 });
    expect(pts.at(-1)).toEqual({ x: 100, y: 0 });
    expect(Math.max(...pts.map((p) => Math.abs(p.y)))).toBeLessThanOrEqual(30 + 1e-9);
    expect(pts.every((p, i) => i === 0 || p.x > pts[i - 1].x)).toBe(true);
  });

  it.each([
    ['zero length', { x: 5, y: 5 }, { x: 5, y: 5 }, 42],
    ['no wavelength', { x: 0, y: 0 }, { x: 0, y: 10 }, 0],
  ])('a wave of %s is its end point alone', (_name, s, e, wavelength) => {
    expect(placedWavePoints(s, e, 4, wavelength, 1)).toEqual([e]);
  });

  it('an arrow head is a closed triangle behind the tip, at least three strokes long', () => {
    const head = placedArrowHead({ x: 0, y: 0 }, { x: 10, y: 0 }, 2);
    expect(head[0]).toEqual({ x: 10, y: 0 });
    expect(head[3]).toEqual({ x: 10, y: 0 });
    expect(Math.hypot(head[1].x - 10, head[1].y)).toBeCloseTo(6, 10);
    expect(head[1].x).toBeLessThan(10);
    expect(head[1].y).toBeCloseTo(-head[2].y, 10);
  });
});
