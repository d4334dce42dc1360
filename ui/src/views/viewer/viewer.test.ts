import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Shot } from '../../api/records';
import { readItems } from '../../annotations/items';
import { setBridge } from '../../platform/bridge';
import { fail, installFakeBridge, ok, type FakeBridge } from '../../testing/fakeBridge';
import { AUTOSAVE_MS, createAnnotationSession } from './annotationSession';
import { keyAction, type KeyActions } from './useViewerKeys';
import { handedShot, resolveTarget, shotImagePath, sortShots, zoomAbout } from './viewerModel';

describe('viewer target', () => {
  it.each([
    [
      'the address first',
      { project: 'q', shot: 3 },
      { projectId: 's', shotId: 4 },
      ['c', 5],
      { projectId: 'q', shotId: 3 },
    ],
    [
      'shot 0 in the address counts as absent',
      { project: '', shot: 0 },
      { projectId: 's', shotId: 4 },
      null,
      { projectId: 's', shotId: 4 },
    ],
    ['unreadable stored value', {}, 'not json', ['c', 5], { projectId: 'c', shotId: 5 }],
    ['stored project without shot', {}, { projectId: 's' }, ['c', 5], { projectId: 's', shotId: 5 }],
    ['nothing anywhere', {}, undefined, null, { projectId: '', shotId: 0 }],
  ])('%s', (_, query, stored, core, expected) => {
    expect(resolveTarget(query, stored, core as [string, number] | null)).toEqual(expected);
  });
});

describe('the handed shot', () => {
  const shot = { id: 4, relPath: 'p/raw/a.png', name: 'a.png', updatedMs: 9 };
  const target = { projectId: 's', shotId: 4 };
  it.each([
    ['the target', { projectId: 's', shotId: 4, shot }, shot],
    ['another shot', { projectId: 's', shotId: 3, shot: { ...shot, id: 3 } }, null],
    ['another project', { projectId: 'x', shotId: 4, shot }, null],
    ['none handed', { projectId: 's', shotId: 4 }, null],
    ['a record without its path', { projectId: 's', shotId: 4, shot: { id: 4, name: 'a.png' } }, null],
    ['an unreadable value', 'not json', null],
  ])('%s', (_, stored, expected) => {
    expect(handedShot(stored, target)).toEqual(expected);
  });
});

describe('shots and paths', () => {
  const shot = (id: number, timeSecs: number | null) => ({ id, timeSecs }) as Shot;

  it('orders by time (missing counts as 0), ties by id', () => {
    expect(sortShots([shot(5, 2), shot(3, 2), shot(9, null), shot(1, 0.5)]).map((s) => s.id)).toEqual([9, 1, 3, 5]);
  });

  it.each([
    ['proj/shots/raw/a@1.00.png', '/cases/A/', '/cases/A/proj/shots/raw/a@1.00.png'],
    ['proj\\shots\\raw\\a.png', '/cases/A', '/cases/A/proj/shots/raw/a.png'],
    ['/elsewhere/a.png', '/cases/A', '/elsewhere/a.png'],
    ['//?/C:/x/a.png', '/cases/A', 'C:/x/a.png'],
    ['//server/share/a.png', '/cases/A', '//server/share/a.png'],
    ['a.png', '', 'a.png'],
  ])('%s in %s lies at %s', (rel, dir, abs) => {
    expect(shotImagePath(rel, dir)).toBe(abs);
  });
});

describe('zoom about a point', () => {
  it('keeps the point under the pointer in place', () => {
    const at = { x: 100, y: -40 };
    const out = zoomAbout(2, { x: 10, y: 20 }, 1.15, at)!;
    const before = { x: (at.x - 10) / 2, y: (at.y - 20) / 2 };
    const after = { x: (at.x - out.pan.x) / out.zoom, y: (at.y - out.pan.y) / out.zoom };
    expect(after.x).toBeCloseTo(before.x, 9);
    expect(after.y).toBeCloseTo(before.y, 9);
  });

  it.each([
    [10, 1.15],
    [0.5, 1 / 1.15],
  ])('at zoom %s zooms no further and does not move the image', (zoom, factor) => {
    expect(zoomAbout(zoom, { x: 3, y: 4 }, factor, { x: 50, y: 50 })).toBeNull();
  });
});

describe('keys', () => {
  const actions = Object.fromEntries(
    ['deleteSelected', 'save', 'undo', 'redo', 'close', 'prev', 'next'].map((k) => [k, () => k]),
  ) as unknown as KeyActions;
  const zoomed: number[] = [];
  actions.zoomBy = (f) => zoomed.push(f);
  const key = (k: string, mods: Partial<Record<'metaKey' | 'ctrlKey' | 'shiftKey', boolean>> = {}) =>
    keyAction({ key: k, metaKey: false, ctrlKey: false, shiftKey: false, ...mods }, actions);

  it.each([
    ['s', { ctrlKey: true }, 'save'],
    ['S', { metaKey: true }, 'save'],
    ['z', { ctrlKey: true }, 'undo'],
    ['Z', { ctrlKey: true, shiftKey: true }, 'redo'],
    ['y', { ctrlKey: true }, 'redo'],
    ['Escape', {}, 'close'],
    ['ArrowLeft', {}, 'prev'],
    ['ArrowRight', {}, 'next'],
    ['Backspace', {}, 'deleteSelected'],
    ['Delete', {}, 'deleteSelected'],
  ])('%s %j runs %s', (k, mods, name) => {
    expect(key(k, mods)?.()).toBe(name);
  });

  it('zooms by 1.25 with + and = and back with -, and leaves other keys alone', () => {
    key('+')?.();
    key('=')?.();
    key('-')?.();
    expect(zoomed).toEqual([1.25, 1.25, 0.8]);
    expect([key('a'), key('x', { ctrlKey: true })]).toEqual([null, null]);
  });
});

describe('reading stored items', () => {
  it('drops older transform entries and non-items, and reads pen points leniently', () => {
    const items = readItems({
      v: 1,
      items: [
        { kind: 'transform', a: 1 },
        7,
        { kind: 'pen', points: [[0.1, 0.2], { x: 0.3, y: 0.4 }, { x: Number.NaN, y: 0 }, ['a', 1]], extra: 'kept' },
        { kind: 'rect', x: 0.1, y: 0.1, w: 0.2, h: 0.2 },
      ],
    });
    expect(items).toEqual([
      {
        kind: 'pen',
        points: [
          { x: 0.1, y: 0.2 },
          { x: 0.3, y: 0.4 },
        ],
        extra: 'kept',
      },
      { kind: 'rect', x: 0.1, y: 0.1, w: 0.2, h: 0.2 },
    ]);
    expect(readItems('[{"kind":"mask"}]')).toEqual([{ kind: 'mask' }]);
  });
});

describe('annotation session', () => {
  let fake: FakeBridge;
  const rect = (n: number) => [{ kind: 'rect' as const, x: 0, y: 0, w: n / 100, h: 0.1 }];
  beforeEach(() => {
    vi.useFakeTimers();
    fake = installFakeBridge();
  });
  afterEach(() => {
    vi.useRealTimers();
    setBridge(null);
  });
  const saves = () => fake.calls.filter((c) => c.cmd === 'shot_annotation_save');

  it('saves 1.2 s after the last change, each change restarting the wait', async () => {
    const s = createAnnotationSession();
    s.load(7, []);
    s.change(rect(1));
    await vi.advanceTimersByTimeAsync(AUTOSAVE_MS - 100);
    s.change(rect(2));
    await vi.advanceTimersByTimeAsync(AUTOSAVE_MS - 100);
    expect(saves()).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(100);
    expect(saves().map((c) => c.args)).toEqual([{ shot_id: 7, items: rect(2) }]);
    expect(s.state().dirty).toBe(false);
  });

  it('keeps 50 undo steps of 51 changes', () => {
    const s = createAnnotationSession();
    s.load(1, []);
    for (let i = 1; i <= 51; i += 1) s.change(rect(i));
    expect(s.state().history.undo).toHaveLength(50);
  });

  it('keeps the list dirty and shows the message when the save fails, then succeeds on retry', async () => {
    const s = createAnnotationSession();
    s.load(1, []);
    s.change(rect(5));
    fake.commands.shot_annotation_save = () => fail({ code: 'DB.SAVE_FAILED', detail: 'disk full' });
    expect(await s.save()).toBe(false);
    expect(s.state()).toMatchObject({ dirty: true, saveError: 'Could not save the case data: disk full' });
    fake.commands.shot_annotation_save = () => ok({});
    expect(await s.save()).toBe(true);
    expect(s.state()).toMatchObject({ dirty: false, saveError: '' });
  });

  it('saves at once when nothing is dirty, and a change made during a save is saved next', async () => {
    const s = createAnnotationSession();
    s.load(1, []);
    expect(await s.save()).toBe(true);
    expect(saves()).toHaveLength(0);
    let release: () => void = () => {};
    fake.commands.shot_annotation_save = () => new Promise((r) => (release = () => r(ok({}))));
    s.change(rect(1));
    const first = s.save();
    await vi.advanceTimersByTimeAsync(0);
    s.change(rect(2));
    release();
    await vi.advanceTimersByTimeAsync(0);
    release();
    expect(await first).toBe(true);
    expect(saves().map((c) => c.args.items)).toEqual([rect(1), rect(2)]);
  });
});
