import { describe, expect, it } from 'vitest';
import type { CaseNote, CaseSnapshot, Project, Video } from '../api/records';
import {
  NO_CASE,
  currentProjectOf,
  findStoredFile,
  loadedModel,
  projectsSummaryOf,
  withCaseInfo,
  withCurrentProject,
  withFileChanged,
  withNewProject,
  withStoredView,
  withVideoRecord,
  withoutFile,
} from './caseModel';
import { acknowledgedNote, savedNote, temporaryNoteId, withoutNote } from './notesModel';

const video = (id: string, path: string): Video => ({
  id,
  projectId: 'p1',
  kind: 'video',
  sortSeq: 0,
  name: id,
  position: 0,
  done: false,
  addedMs: 1,
  files: [
    { id: 7, videoId: id, seqIndex: 0, fileName: path.split('/').pop()!, originFilepath: path, inCaseFileName: '' },
  ],
});
const project = (id: string, videos: Video[] = []): Project => ({
  id,
  caseId: 'c1',
  name: id,
  currentVideoId: '',
  workDir: `/cases/A/${id}`,
  screenshotDir: '',
  outDir: '',
  videos,
});
const snapshot = (projects: Project[]): CaseSnapshot => ({
  case: { id: 'c1', name: 'A', copyVideosToCase: false, updatedMs: 1 },
  projects,
  watermarks: [],
  projectWatermarks: [],
  watermarkTemplates: [],
});
const open = (projects: Project[], currentId = projects[0]?.id ?? '') => ({
  ...loadedModel(snapshot(projects), '/cases/A', { caseDir: '', projectId: '' }),
  currentId,
});

describe('case model', () => {
  it.each([
    ['the remembered project of the same folder', { caseDir: '/cases/A', projectId: 'p2' }, 'p2'],
    ['the first project when the remembered one is gone', { caseDir: '/cases/A', projectId: 'gone' }, 'p1'],
    ['the first project when another folder was remembered', { caseDir: '/cases/B', projectId: 'p2' }, 'p1'],
  ])('opening selects %s', (_, remembered, id) => {
    expect(loadedModel(snapshot([project('p1'), project('p2')]), '/cases/A', remembered).currentId).toBe(id);
  });

  it('opening a case without projects selects none and gives an empty view', () => {
    const m = loadedModel(snapshot([]), '/cases/A', { caseDir: '/cases/A', projectId: 'p1' });
    expect([m.currentId, currentProjectOf(m, 0).name, projectsSummaryOf(m, 0).activeId]).toEqual(['', '', '']);
  });

  it('stores a view back as a new model and leaves the previous one as it was', () => {
    const before = open([project('p1', [video('v1', '/a.mp4')]), project('p2')]);
    const view = { ...currentProjectOf(before, 0), name: 'renamed' };
    const after = withStoredView(before, view, 5, () => 'new');
    expect(after.open!.projects.map((p) => p.name)).toEqual(['renamed', 'p2']);
    expect(after.open!.projects[0].videos[0].files[0].id).toBe(7);
    expect(before.open!.projects[0].name).toBe('p1');
    expect(after.open!.projects[1]).toBe(before.open!.projects[1]);
  });

  it('changes nothing with no case open', () => {
    const view = currentProjectOf(NO_CASE, 0);
    for (const m of [
      withStoredView(NO_CASE, view, 0, () => 'x'),
      withCurrentProject(NO_CASE, 'p1'),
      withNewProject(NO_CASE, project('p1')),
      withCaseInfo(NO_CASE, { name: 'x' }, 1),
    ])
      expect(m).toBe(NO_CASE);
  });

  it('a new project is appended and made current', () => {
    const m = withNewProject(open([project('p1')]), project('p2'));
    expect([m.currentId, m.open!.projects.length]).toEqual(['p2', 2]);
  });

  it('the answered video record replaces the one with its id, and a relocated file changes in place', () => {
    let m = open([project('p1', [video('v1', '/a.mp4'), video('v2', '/b.mp4')])]);
    m = withVideoRecord(m, { ...video('v1', '/a.mp4'), name: 'stored' });
    expect(m.open!.projects[0].videos.map((v) => `${v.id}:${v.name}`)).toEqual(['v2:v2', 'v1:stored']);
    expect(findStoredFile(m, '/b.mp4')?.video.id).toBe('v2');
    m = withFileChanged(m, 'v2', 0, { originFilepath: '/moved/b.mp4' });
    expect([findStoredFile(m, '/b.mp4'), findStoredFile(m, '/moved/b.mp4')?.file.id]).toEqual([undefined, 7]);
  });

  it('a file the core removed leaves its video, and a video left without files goes', () => {
    const set: Video = {
      ...video('set', '/cases/A/raw/1.png'),
      kind: 'images',
      files: ['1', '2'].map((n, i) => ({
        id: 10 + i,
        videoId: 'set',
        seqIndex: i,
        fileName: `${n}.png`,
        originFilepath: `/cases/A/raw/${n}.png`,
        inCaseFileName: '',
      })),
    };
    const m = open([project('p1', [video('v1', '/a.mp4')]), project('p2', [set])]);
    const files = (x: typeof m) => x.open!.projects.map((p) => p.videos.map((v) => `${v.id}:${v.files.length}`));
    expect(files(withoutFile(m, '/cases/A/raw/1.png'))).toEqual([['v1:1'], ['set:1']]);
    expect(files(withoutFile(withoutFile(m, '/cases/A/raw/1.png'), '/cases/A/raw/2.png'))).toEqual([['v1:1'], []]);
    expect(withoutFile(m, '/elsewhere.png')).toBe(m);
  });

  it('a profile patch stamps the change time', () => {
    expect(withCaseInfo(open([]), { name: 'B' }, 99).open!.caseInfo).toMatchObject({ name: 'B', updatedMs: 99 });
  });
});

describe('notes model', () => {
  const note = (id: number, text: string, createdMs = 1): CaseNote => ({
    id,
    caseId: 'c1',
    noteDate: '',
    author: '',
    content: '',
    createdMs,
    updatedMs: 1,
    text,
  });
  const list = [note(2, 'two'), note(1, 'one')];

  it.each([
    ['merges a note with a known id in place', { id: 1, text: 'ONE' }, ['2:two', '1:ONE'], false],
    ['appends a note whose id is unknown', { id: 9, text: 'nine' }, ['2:two', '1:one', '9:nine'], false],
    [
      'puts a new note first under a temporary id',
      { text: 'new' },
      [`${temporaryNoteId(1_000_000_005)}:new`, '2:two', '1:one'],
      true,
    ],
  ])('%s', (_, input, shown, isNew) => {
    const r = savedNote(list, input, 'c1', 1_000_000_005);
    expect(r.notes.map((n) => `${n.id}:${n.text}`)).toEqual(shown);
    expect([r.isNew, r.saved.updatedMs, r.saved.caseId]).toEqual([isNew, 1_000_000_005, 'c1']);
  });

  it('the temporary id is negative and the stored id replaces it for the note created then', () => {
    const { notes } = savedNote(list, { text: 'new' }, 'c1', 1_000_000_005);
    expect(notes[0].id).toBe(-5);
    expect(acknowledgedNote(notes, 1_000_000_005, 42)?.map((n) => n.id)).toEqual([42, 2, 1]);
    expect(acknowledgedNote(notes, 1234, 42)).toBeNull();
  });

  it('a deleted note leaves the list', () => {
    expect(withoutNote(list, 2).map((n) => n.id)).toEqual([1]);
  });
});
