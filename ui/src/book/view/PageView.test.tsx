import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { normalizeDocModel } from '../model/normalize';
import type { DocModel } from '../model/types';
import { paginate } from '../layout/paginate';
import type { LayoutContext, LayoutPage } from '../layout/types';
import { PageSlot } from './PageSlot';
import { PageView } from './PageView';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let host: HTMLDivElement;
let root: Root;

beforeEach(() => {
  host = document.createElement('div');
  document.body.appendChild(host);
  root = createRoot(host);
});
afterEach(() => {
  act(() => root.unmount());
  host.remove();
});

const ctx: LayoutContext = {
  images: Object.fromEntries([1, 2, 3, 4, 5, 6, 7].map((id) => [id, { w: 1600, h: 1200, src: `/img/${id}.jpg` }])),
  captions: {},
  names: { 1: 'shot-1' },
  notes: [],
  focus: {},
  videos: [],
  images2: [],
  language: 'zh-CN',
  annotations: {
    1: [
      { kind: 'arrow', x1: 0.1, y1: 0.1, x2: 0.5, y2: 0.5 },
      { kind: 'text', x: 0.2, y: 0.8, text: '门口' },
    ],
  },
};
const doc = normalizeDocModel({
  v: 2,
  page: { header: { text: '案件 · 证据册' } },
  sections: [
    {
      id: 's',
      blocks: [
        { id: 'h', kind: 'heading', text: '现场', level: 1 },
        {
          id: 'g',
          kind: 'grid',
          manualLayout: true,
          cols: 3,
          rows: 2,
          shotRefs: [1, 2, 3, 4, 5, 6, 7].map((shotId) => ({ shotId })),
        },
        { id: 't', kind: 'text', text: '说明' },
      ],
    },
  ],
}) as DocModel;
const pages = paginate(doc, ctx).pages;

async function show(page: LayoutPage, selected: string | null, onPick = vi.fn(), onEdit = vi.fn()) {
  await act(async () =>
    root.render(<PageView page={page} zoom={0.75} selectedBlockId={selected} onPick={onPick} onEdit={onEdit} />),
  );
  return { onPick, onEdit };
}

describe('PageView', () => {
  it('draws a page of the page size with one element per item and the lines in one overlay', async () => {
    await show(pages[0], null);
    const box = host.querySelector('.doc-page-html') as HTMLElement;
    expect(box.style.width).toBe(`${pages[0].w}px`);
    const strokes = pages[0].items.filter((i) => i.kind === 'line' || i.kind === 'path').length;
    expect(box.querySelectorAll(':scope > [data-block-id]')).toHaveLength(pages[0].items.length - strokes);
    expect(box.querySelectorAll('.doc-page-lines line, .doc-page-lines polyline')).toHaveLength(strokes);
    const img = box.querySelector('img') as HTMLImageElement;
    expect([img.getAttribute('loading'), img.getAttribute('decoding'), img.draggable]).toEqual([
      'lazy',
      'async',
      false,
    ]);
    const label = [...box.querySelectorAll('[data-block-id="g"]')].find((e) => e.textContent === '门口') as HTMLElement;
    expect(label.style.lineHeight).toBe(`${1.2 * parseFloat(label.style.fontSize)}px`);
  });

  it('picks the block on click and edits it on double-click; the header picks nothing', async () => {
    const { onPick, onEdit } = await show(pages[0], null);
    const heading = [...host.querySelectorAll('[data-block-id="h"]')][0] as HTMLElement;
    await act(async () => heading.click());
    await act(async () => heading.dispatchEvent(new MouseEvent('dblclick', { bubbles: true })));
    (host.querySelector('[data-block-id="__header"]') as HTMLElement).click();
    (host.querySelector('[data-block-id="__footer"]') as HTMLElement).click();
    expect(onPick.mock.calls).toEqual([['h']]);
    expect(onEdit.mock.calls).toEqual([['h']]);
  });

  it('outlines a selected grid around its pictures and captions, and nothing where it has no items', async () => {
    await show(pages[0], 'g');
    const outline = host.querySelector('.doc-block-outline') as HTMLElement;
    const s = 0.75 * (4 / 3);
    // The captions span whole cells, from the left margin (56) to the right one (595.28 - 56).
    expect(parseFloat(outline.style.left)).toBeCloseTo((56 - 3) * s, 3);
    expect(parseFloat(outline.style.width)).toBeCloseTo((595.28 - 112 + 6) * s, 3);
    await show(pages[1], 'h');
    expect(pages[1].items.some((i) => i.blockId === 'h')).toBe(false);
    expect(host.querySelector('.doc-block-outline')).toBeNull();
  });
});

describe('PageSlot', () => {
  it('shows its page at once without a visibility observer', async () => {
    await act(async () =>
      root.render(
        <PageSlot index={3} width={100} height={140}>
          <span className="inside" />
        </PageSlot>,
      ),
    );
    const slot = host.querySelector('.doc-page-slot') as HTMLElement;
    expect(slot.dataset.pageIndex).toBe('3');
    expect(slot.querySelector('.inside')).not.toBeNull();
  });

  it('shows its page only while it is near the visible area, and reports it', async () => {
    let fire: (visible: boolean) => void = () => {};
    const observed: string[] = [];
    vi.stubGlobal(
      'IntersectionObserver',
      class {
        constructor(cb: (e: { isIntersecting: boolean }[]) => void, opts: { rootMargin: string }) {
          observed.push(opts.rootMargin);
          fire = (visible) => cb([{ isIntersecting: visible }]);
        }
        observe() {}
        disconnect() {}
      },
    );
    const onVisible = vi.fn();
    await act(async () =>
      root.render(
        <PageSlot index={5} width={100} height={140} onVisible={onVisible}>
          <span className="inside" />
        </PageSlot>,
      ),
    );
    expect(host.querySelector('.inside')).toBeNull();
    await act(async () => fire(true));
    expect(host.querySelector('.inside')).not.toBeNull();
    expect(onVisible).toHaveBeenCalledWith(5);
    await act(async () => fire(false));
    expect(host.querySelector('.inside')).toBeNull();
    expect(observed[0]).toBe('400px 0px 400px 0px');
    vi.unstubAllGlobals();
  });
});
