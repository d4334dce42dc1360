// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { PageItem } from '../../layout/types';
import { fitPicture, followPicture } from './placement';

describe('pictures and their annotations in the PDF', () => {
  // The layout placed a 4:3 preview in a 400 x 300 box; the original is 16:9.
  const box = { x: 100, y: 200, w: 400, h: 300 };
  const placement = fitPicture(box, 1920, 1080);
  const placements = new Map([[7, placement]]);

  it('centres a wider original in its box, leaving bands above and below', () => {
    expect(placement).toMatchObject({ dx: 100, dw: 400, dh: 225, dy: 237.5 });
  });

  it.each<[string, PageItem, Partial<PageItem>]>([
    [
      'a rectangle follows the drawn picture; its stroke stays',
      {
        kind: 'rect',
        blockId: 'g',
        shotId: 7,
        x: 100,
        y: 350,
        w: 200,
        h: 150,
        color: '#f00',
        fill: 'none',
        opacity: 1,
        lineWidth: 2,
      },
      { x: 100, y: 350, w: 200, h: 112.5, lineWidth: 2 },
    ],
    [
      'a line moves and its width scales with the width',
      { kind: 'line', blockId: 'g', shotId: 7, x1: 100, y1: 200, x2: 500, y2: 500, color: '#f00', lineWidth: 2 },
      { x1: 100, y1: 237.5, x2: 500, y2: 462.5, lineWidth: 2 },
    ],
    [
      'a label moves',
      { kind: 'label', blockId: 'g', shotId: 7, x: 300, y: 500, size: 12, color: '#f00', text: 'A' },
      { x: 300, y: 462.5, size: 12 },
    ],
    [
      "another shot's item stays",
      {
        kind: 'rect',
        blockId: 'g',
        shotId: 8,
        x: 1,
        y: 2,
        w: 3,
        h: 4,
        color: '#f00',
        fill: 'none',
        opacity: 1,
        lineWidth: 1,
      },
      { x: 1, y: 2, w: 3, h: 4 },
    ],
    [
      'a table rule (no shot) stays',
      { kind: 'line', blockId: 's', x1: 1, y1: 2, x2: 3, y2: 4, color: '#000', lineWidth: 1 },
      { x1: 1, y1: 2 },
    ],
  ])('%s', (_what, item, expected) => {
    expect(followPicture(item, placements)).toMatchObject(expected);
  });

  it('scales widths with a narrower drawn picture', () => {
    const narrow = new Map([[7, fitPicture(box, 1000, 1500)]]);
    const moved = followPicture(
      { kind: 'mosaic', blockId: 'g', shotId: 7, x: 100, y: 200, w: 400, h: 300, block: 10 },
      narrow,
    );
    expect(moved).toMatchObject({ x: 200, y: 200, w: 200, h: 300, block: 5 });
  });
});
