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
function Probe({ project = 'p1' }: { project?: string }) {
  seen = useClassifyData(project, '/cases/a', noError).data;
  return null;
}

const wait = (ms: number) => act(() => new Promise((resolve) => setTimeout(resolve, ms)));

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
    await wait(60);
    const names = fake.namesCalled();
    expect(names).toEqual(expect.arrayContaining(['shot_annotations_all', 'video_categories']));
    expect(names.filter((n) => n === 'shot_notes_all')).toHaveLength(1);
  });

  it("keeps a project's readings out of the next project's grid when they answer after a switch", async () => {
    const held: Array<() => void> = [];
    const shotOf = (project: string) => ({
      id: project === 'p1' ? 1 : 2,
      name: project,
      relPath: `shots/${project}.png`,
    });
    // The first project's shot list and annotations answer only when released; the second's at once.
    const answer = (project: string, value: unknown) =>
      project === 'p1'
        ? new Promise<ReturnType<typeof ok>>((resolve) => held.push(() => resolve(ok(value))))
        : ok(value);
    fake.commands.shots_list = (args) => answer(String(args.project_id), [shotOf(String(args.project_id))]);
    fake.commands.shot_annotations_all = (args) =>
      answer(String(args.project_id), [{ shotId: args.project_id === 'p1' ? 1 : 2, items: [] }]);
    fake.commands.video_categories = () => ok([]);
    fake.commands.tag_list = () => ok([]);
    fake.commands.shot_tags_map = () => ok({ links: [] });
    fake.commands.shot_notes_all = () => ok([]);

    await act(async () => root.render(<Probe project="p1" />));
    window.dispatchEvent(new Event('focus')); // an annotations reading for p1, held
    await act(async () => root.render(<Probe project="p2" />));
    await wait(60);
    expect(seen.shots.map((s) => s.id)).toEqual([2]);
    expect([...seen.items.keys()]).toEqual([2]);

    await act(async () => held.forEach((release) => release()));
    await wait(60);
    expect(seen.shots.map((s) => s.id)).toEqual([2]);
    expect([...seen.items.keys()]).toEqual([2]);
  });
});
