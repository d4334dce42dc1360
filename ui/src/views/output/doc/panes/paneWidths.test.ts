import { afterEach, describe, expect, it } from 'vitest';
import { clampPane, fitPaneWidths, PANES_KEY, readPaneWidths, storePaneWidths } from './paneWidths';

describe('pane widths', () => {
  afterEach(() => localStorage.clear());

  it.each([
    [null, { left: 236, right: 272 }],
    ['{"left":300}', { left: 236, right: 272 }],
    ['{"left":"300","right":200}', { left: 236, right: 272 }],
    ['not json', { left: 236, right: 272 }],
    ['{"left":300,"right":200}', { left: 300, right: 200 }],
  ])('stored %s reads as %o', (stored, want) => {
    if (stored !== null) localStorage.setItem(PANES_KEY, stored);
    expect(readPaneWidths()).toEqual(want);
  });

  it('keeps a dragged pane within 160..480 pixels and stores the pair', () => {
    expect([clampPane(100), clampPane(300), clampPane(900)]).toEqual([160, 300, 480]);
    storePaneWidths({ left: 200, right: 400 });
    expect(readPaneWidths()).toEqual({ left: 200, right: 400 });
  });

  // Editor widths of a 900 and a 1280 pixel window; the global inspector asks for 560 pixels.
  it.each([
    ['default panes, wide editor', { left: 236, right: 272 }, 1280, { left: 236, right: 272 }],
    ['global inspector, wide editor', { left: 236, right: 560 }, 1280, { left: 236, right: 560 }],
    ['default panes, narrow editor', { left: 236, right: 272 }, 900, { left: 199, right: 229 }],
    ['global inspector, narrow editor', { left: 236, right: 560 }, 900, { left: 160, right: 268 }],
    ['wide outline, narrow editor', { left: 480, right: 160 }, 900, { left: 268, right: 160 }],
    ['panes that fit stay as they are', { left: 160, right: 160 }, 900, { left: 160, right: 160 }],
    ['an editor too narrow for both floors', { left: 236, right: 272 }, 700, { left: 114, right: 114 }],
  ])('%s: %o in %i pixels shows %o', (_, stored, editorWidth, shown) => {
    const fit = fitPaneWidths(stored, editorWidth);
    expect(fit).toEqual(shown);
    if (fit !== stored) expect(editorWidth - 12 - fit.left - fit.right).toBeGreaterThanOrEqual(460);
  });
});
