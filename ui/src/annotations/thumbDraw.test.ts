import { describe, expect, it } from 'vitest';
import { thumbFontSize, thumbMosaicBlock, thumbMosaicBlocks, thumbStrokeWidth, type ThumbSurface } from './thumbDraw';

const surface = (W: number, displayWidth: number, dpr = 1): ThumbSurface => ({ W, H: W / 2, displayWidth, dpr });

describe('annotated thumbnail measures', () => {
  it.each([
    [{ kind: 'rect' }, surface(1920, 1920), 7.2],
    [{ kind: 'rect', size: 2 }, surface(400, 400), 2],
    [{ kind: 'rect', size: 0 }, surface(400, 400), 1.2],
    [{ kind: 'rect' }, surface(1920, 240), 9.6],
    [{ kind: 'rect', size: 10 }, surface(800, 800), 10],
  ] as const)('stroke of %o over %o is %f', (item, s, want) => {
    expect(thumbStrokeWidth(item, s)).toBeCloseTo(want, 10);
  });

  it.each([
    [{ kind: 'text' }, 800, 16],
    [{ kind: 'text', size: 32 }, 1600, 64],
    [{ kind: 'text', size: 200 }, 8000, 240],
    [{ kind: 'text', size: 0 }, 100, 1],
  ] as const)('font of %o at width %i is %f', (item, W, want) => expect(thumbFontSize(item, W)).toBe(want));

  it('mosaic blocks are ten picture pixels as displayed, at least 2 device pixels', () => {
    expect(thumbMosaicBlock(surface(1920, 960, 2))).toBe(10);
    expect(thumbMosaicBlock(surface(1920, 240, 1))).toBe(2);
    expect(thumbMosaicBlock(surface(400, 800, 2))).toBe(40);
    // A 400-pixel-wide region of a 1920 picture shown 960 wide at 2x: 400 device pixels in blocks of 10.
    expect(thumbMosaicBlocks(400, 100, surface(1920, 960, 2))).toEqual({ bw: 40, bh: 10 });
  });
});
