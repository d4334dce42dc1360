import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setBridge } from '../../platform/bridge';
import { installFakeBridge, ok, type FakeBridge } from '../../testing/fakeBridge';
import { useClassifyData, type ClassifyData } from './useClassifyData';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let fake: FakeBridge;
let root: Root;
let seen: ClassifyData;

const noError = () => undefined;
function Probe() {
  seen = useClassifyData('p1', '/cases/a', noError).data;
  return null;
}

beforeEach(() => {
  fake = installFakeBridge();
  root = createRoot(document.createElement('div'));
});
afterEach(async () => {
  await act(async () => root.unmount());
  setBridge(null);
});

describe('the classify tab reading its project', () => {
  it('asks for the shot list first, reads what the grid does not wait for after the grid is shown, and the notes once', async () => {
    let answerList: (() => void) | null = null;
    fake.commands.shots_list = () =>
      new Promise((resolve) => {
        answerList = () => resolve(ok([{ id: 1, name: 'cam@1.00', relPath: 'shots/cam@1.00.png' }]));
      });
    fake.commands.video_categories = () => ok([]);
    fake.commands.shot_annotations_all = () => ok([]);
    fake.commands.tag_list = () => ok([{ id: 3, name: 'Door' }]);
    fake.commands.shot_tags_map = () => ok({ links: [{ shotId: 1, tagIds: [3], primaryTagId: 3 }] });
    fake.commands.shot_notes_all = () => ok([{ shotId: 1, kind: 'note', purpose: 'evidence', body: 'red car' }]);
    await act(async () => root.render(<Probe />));

    const waiting = fake.namesCalled();
    expect(waiting[0]).toBe('shots_list');
    for (const later of ['shot_annotations_all', 'video_categories', 'shot_notes_all'])
      expect(waiting).not.toContain(later);

    await act(async () => answerList!());
    expect(seen.loaded).toBe(true);
    expect(seen.shots.map((s) => s.id)).toEqual([1]);
    expect(seen.notes).toHaveLength(1);
    // The rest after the grid's first frame.
    await act(() => new Promise((resolve) => setTimeout(resolve, 60)));
    const names = fake.namesCalled();
    expect(names).toEqual(expect.arrayContaining(['shot_annotations_all', 'video_categories']));
    expect(names.filter((n) => n === 'shot_notes_all')).toHaveLength(1);
  });
});
