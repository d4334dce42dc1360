import { afterEach, describe, expect, it } from 'vitest';
import { clampPane, PANES_KEY, readPaneWidths, storePaneWidths } from './paneWidths';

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
});
