import { act, useState } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { normalizeDocModel, paginate, type DocModel, type GridBlock } from '../../../book';
import { context } from '../../../book/layout/paginateFixtures';
import type { EditorSelection, EditorShot, InspectorTab } from '../doc/editorContract';
import { runWindowClosing } from '../../../platform/windowClosing';
import { DocInspector } from './DocInspector';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
// The slider measures its thumb.
globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
} as unknown as typeof ResizeObserver;

// Shots 1..20 are wide pictures, 21..30 tall ones.
const ctx = context({
  images: Object.fromEntries(
    Array.from({ length: 30 }, (_, i) => [
      i + 1,
      i < 20 ? { w: 1600, h: 1200, src: 'w' } : { w: 900, h: 1600, src: 't' },
    ]),
  ),
});

const fixture = (): DocModel =>
  normalizeDocModel({
    v: 2,
    page: { header: { text: '证据册' }, font: { size: 10.5 } },
    sections: [
      { id: 's-front', key: 'front', blocks: [{ id: 'toc', kind: 'toc' }] },
      {
        id: 's-ch',
        key: 'cat:1',
        page: { header: { text: 'Door' } },
        blocks: [
          { id: 'g', kind: 'grid', shotRefs: [{ shotId: 21 }, { shotId: 22 }] },
          { id: 'f', kind: 'feature', title: '重点图', refs: [{ shotId: 5, featured: true }] },
        ],
      },
    ],
  }) as DocModel;

const shot = (id: number, over: Partial<EditorShot> = {}): EditorShot => ({
  id,
  fileId: 1,
  seq: 0,
  name: `shot-${id}`,
  timeSecs: id,
  relPath: `raw/${id}.png`,
  thumbRelPath: null,
  updatedMs: 1,
  featured: false,
  focusPurpose: '',
  focusNote: '',
  ...over,
});

let host: HTMLDivElement;
let root: Root;
let book: DocModel;
let editCount: number;
let replaceBook: (change: (b: DocModel) => DocModel) => void;
const setShotFocus = vi.fn(async () => {});

function Harness(props: { tab: InspectorTab; selection: EditorSelection }) {
  const [current, setCurrent] = useState(fixture);
  const [tab, setTab] = useState(props.tab);
  replaceBook = (change) => setCurrent(change);
  book = current;
  return (
    <DocInspector
      book={current}
      layout={paginate(current, ctx)}
      selection={props.selection}
      tab={tab}
      onTab={setTab}
      edit={(change) => {
        editCount += 1;
        setCurrent(change);
      }}
      shots={[shot(5, { focusPurpose: 'Shows the door', focusNote: 'Night' })]}
      setShotFocus={setShotFocus}
    />
  );
}

const NO_SELECTION: EditorSelection = { blockId: null, sectionId: null, figure: null };
const render = (tab: InspectorTab, selection: Partial<EditorSelection> = {}) =>
  act(() => root.render(<Harness tab={tab} selection={{ ...NO_SELECTION, ...selection }} />));

const q = <E extends Element = HTMLElement>(testId: string) => {
  const el = host.querySelector<E & Element>(`[data-testid="${testId}"]`);
  if (!el) throw new Error(`no ${testId}`);
  return el;
};
const valueOf = (testId: string) => q<HTMLInputElement>(testId).value;
const click = (testId: string) => act(() => q(testId).click());

/** Types into a field and stays in it. */
function typeOnly(testId: string, text: string) {
  const el = q<HTMLInputElement | HTMLTextAreaElement>(testId);
  const proto = el instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
  act(() => {
    Object.getOwnPropertyDescriptor(proto, 'value')!.set!.call(el, text);
    el.dispatchEvent(new Event('input', { bubbles: true }));
  });
  return el;
}

/** Types into a field and leaves it, as a user does. */
function typeAndLeave(testId: string, text: string) {
  const el = typeOnly(testId, text);
  act(() => {
    el.dispatchEvent(new FocusEvent('focusout', { bubbles: true }));
  });
}

beforeEach(() => {
  host = document.createElement('div');
  document.body.appendChild(host);
  root = createRoot(host);
  editCount = 0;
  setShotFocus.mockClear();
});
afterEach(() => {
  act(() => root.unmount());
  host.remove();
});

describe('DocInspector', () => {
  it('keeps a grid set to 3 × 3 by hand when wide pictures are added; its reset returns the automatic size', () => {
    render('block', { blockId: 'g' });
    expect([valueOf('insp-block-grid-cols-input'), valueOf('insp-block-grid-rows-input')]).toEqual(['3', '2']);
    expect(q<HTMLButtonElement>('insp-block-reset').disabled).toBe(true);
    click('insp-block-grid-rows-up');
    typeAndLeave('insp-block-grid-cols-input', '3');
    expect([valueOf('insp-block-grid-cols-input'), valueOf('insp-block-grid-rows-input')]).toEqual(['3', '3']);
    act(() =>
      replaceBook((b) => {
        const grid = b.sections[1].blocks[0] as GridBlock;
        const blocks = [{ ...grid, shotRefs: [...grid.shotRefs, { shotId: 1, fileId: 0 }, { shotId: 2, fileId: 0 }] }];
        return { ...b, sections: [b.sections[0], { ...b.sections[1], blocks: [...blocks, b.sections[1].blocks[1]] }] };
      }),
    );
    expect([valueOf('insp-block-grid-cols-input'), valueOf('insp-block-grid-rows-input')]).toEqual(['3', '3']);
    click('insp-block-reset');
    expect([valueOf('insp-block-grid-cols-input'), valueOf('insp-block-grid-rows-input')]).toEqual(['2', '3']);
    expect(q<HTMLButtonElement>('insp-block-reset').disabled).toBe(true);
    expect(editCount).toBe(2);
  });

  it('grid default boxes, stepper bounds and the layout reset in the global tab', () => {
    render('global');
    expect(q<HTMLButtonElement>('insp-layout-reset').disabled).toBe(true);
    expect(q<HTMLInputElement>('insp-grid-landscape-default').checked).toBe(true);
    click('insp-grid-landscape-cols-up');
    expect(book.options.orientationLayout).toEqual({ landscapeCols: 3 });
    expect(q<HTMLInputElement>('insp-grid-landscape-default').checked).toBe(false);
    expect(q<HTMLButtonElement>('insp-layout-reset').disabled).toBe(false);
    click('insp-grid-landscape-default');
    expect(book.options.orientationLayout).toEqual({ landscapeRows: 3, landscapeCols: 2 });

    // Body size: rounded to half points, clamped, the + button disabled at the top, an empty field ignored.
    typeAndLeave('insp-body-size-input', '11.3');
    expect(book.page.font.size).toBe(11.5);
    typeAndLeave('insp-body-size-input', '40');
    expect(book.page.font.size).toBe(16);
    expect(q<HTMLButtonElement>('insp-body-size-up').disabled).toBe(true);
    const edits = editCount;
    typeAndLeave('insp-body-size-input', '');
    expect(editCount).toBe(edits);
    expect(valueOf('insp-body-size-input')).toBe('16');

    click('insp-layout-reset');
    expect(book.page.font.size).toBe(10.5);
    expect(book.options.orientationLayout).toBeUndefined();
    expect(q<HTMLButtonElement>('insp-layout-reset').disabled).toBe(true);
  });

  it('merges section texts into the section settings on leaving the field, and resets them', () => {
    render('section', { blockId: 'g' });
    expect(q<HTMLInputElement>('insp-section-header').placeholder).toContain('Door');
    expect(q<HTMLButtonElement>('insp-section-reset').disabled).toBe(true);
    typeAndLeave('insp-section-footer', 'Exhibit 3');
    typeAndLeave('insp-section-footer', 'Exhibit 3');
    click('insp-section-page-no');
    expect(editCount).toBe(2);
    expect(book.sectionSettings).toEqual({ 'cat:1': { footer: { text: 'Exhibit 3', pageNo: false } } });
    click('insp-section-reset');
    expect(book.sectionSettings).toBeUndefined();
    expect(valueOf('insp-section-footer')).toBe('');
  });

  it('commits what is typed and not yet left, in a text field and a stepper, when the window closes', async () => {
    render('section', { blockId: 'g' });
    typeOnly('insp-section-footer', 'Exhibit 3');
    typeOnly('insp-section-margin-input', '40');
    expect(editCount).toBe(0);
    await act(() => runWindowClosing());
    expect(editCount).toBe(2);
    expect(book.sectionSettings).toEqual({
      'cat:1': { footer: { text: 'Exhibit 3' }, margin: { top: 40, right: 40, bottom: 40, left: 40 } },
    });
  });

  it('commits a figure purpose to its ref and to the shot, keeping the shot note', () => {
    render('block', { figure: { blockId: 'f', shotId: 5 } });
    expect(valueOf('insp-figure-purpose')).toBe('Shows the door');
    typeAndLeave('insp-figure-purpose', 'Shows the open door');
    const feature = book.sections[1].blocks[1] as { refs: { purpose?: string; note?: string }[] };
    expect(feature.refs[0]).toMatchObject({ purpose: 'Shows the open door', note: 'Night' });
    expect(setShotFocus).toHaveBeenCalledWith(5, 'Shows the open door', 'Night');
  });

  it('switches tabs and says what to select when nothing is', () => {
    render('block');
    expect(host.textContent).toContain('Select a block');
    act(() => {
      q('insp-tab-global').dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
    });
    expect(host.querySelector('[data-testid="insp-global"]')).not.toBeNull();
  });
});
