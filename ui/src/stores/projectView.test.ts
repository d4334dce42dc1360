import { describe, expect, it } from 'vitest';
import { absoluteCasePath, caseRelativePath, effectivePath } from './casePaths';
import { viewToRecord } from './projectRecord';
import { normalizeSetting, projectViewOf } from './projectView';
import { file, video, project } from './caseRecordFixtures';

describe('case paths', () => {
  it.each([
    ['/abs/x.mp4', '/cases/A', '/abs/x.mp4'],
    ['C:\\v\\x.mp4', '/cases/A', 'C:/v/x.mp4'],
    ['//?/C:/v/x.mp4', '/cases/A', 'C:/v/x.mp4'],
    ['shots/raw/a.png', '/cases/A/', '/cases/A/shots/raw/a.png'],
    ['shots\\a.png', '/cases/A', '/cases/A/shots/a.png'],
    ['shots/a.png', '', 'shots/a.png'],
  ])('absoluteCasePath %s', (path, dir, out) => {
    expect(absoluteCasePath(path, dir)).toBe(out);
  });

  it.each([
    ['/cases/A/shots/a.png', '/cases/A', 'shots/a.png'],
    ['\\cases\\A\\b.png', '/cases/A', 'b.png'],
    ['/cases/AB/x', '/cases/A', '/cases/AB/x'],
  ])('caseRelativePath %s', (path, dir, out) => {
    expect(caseRelativePath(path, dir)).toBe(out);
  });

  it.each([
    [{ originFilepath: '/src/a.mp4', inCaseFileName: 'a.mp4' }, true, '/cases/A/', '/cases/A/videos/a.mp4'],
    [{ originFilepath: '/src/a.mp4', inCaseFileName: '' }, true, '/cases/A', '/src/a.mp4'],
    [{ originFilepath: '/src/a.mp4', inCaseFileName: 'a.mp4' }, false, '/cases/A', '/src/a.mp4'],
    [{ originFilepath: '/src/a.mp4', inCaseFileName: 'a.mp4' }, true, '', '/src/a.mp4'],
    [{}, false, '', ''],
  ])('effectivePath %#', (f, copy, dir, out) => {
    expect(effectivePath(f, copy, dir)).toBe(out);
  });
});

describe('project view', () => {
  const ctx = { caseId: 'c1', copyVideos: false, caseDir: '/cases/A', now: 99 };

  it('normalises the setting groups over their defaults', () => {
    const s = normalizeSetting({
      layout: { mode: 'advanced', default: { cols: 4 }, simple: { rows: 5 } },
      compress: 'junk',
      other: 1,
    });
    expect(s.other).toBe(1);
    expect(s.layout).toMatchObject({
      mode: 'advanced',
      default: { cols: 4, rows: 2 },
      simple: { cols: 4, rows: 5 },
      advanced: { cols: 4, rows: 2 },
    });
    expect(s.compress).toMatchObject({
      mode: 'simple',
      simple: { format: 'webp', quality: 80, maxWidth: 0, resPct: 100 },
    });
  });

  it('builds the view and stores it back without losing records', () => {
    const p = project('p1', [
      video('v1', 0, [file(1, 0, '/s/a.mp4'), file(2, 1, '/s/b.mp4')]),
      video('v2', 1, [file(3, 0, '/s/c.mp4')]),
    ]);
    p.dedup = { realtime: true, precision: 50, global: false };
    p.createdMs = 7;
    const view = projectViewOf(p, ctx);
    expect(view.currentVideoPath).toBe('/s/a.mp4');
    expect(view.videos[0]).toMatchObject({
      path: '/s/a.mp4',
      files: ['/s/a.mp4', '/s/b.mp4'],
      fileIds: { '/s/a.mp4': 1, '/s/b.mp4': 2 },
    });
    expect(view.dedup).toEqual({ realtime: true, precision: 92, global: true });
    expect(view.annotate).toEqual({ tool: 'text', color: '#e53935', fontSize: 28 });

    view.videos.reverse();
    view.videos[1].filesMeta['/s/b.mp4'] = { codec: 'h264', duration: 12 };
    view.currentVideoPath = '/s/c.mp4';
    const rec = viewToRecord(view, p, ctx, () => 'new');
    expect(rec.videos.map((v) => [v.id, v.sortSeq])).toEqual([
      ['v2', 0],
      ['v1', 1],
    ]);
    expect(rec.videos[1].files.map((f) => [f.id, f.hash, f.codec, f.duration])).toEqual([
      [1, 'h1', undefined, undefined],
      [2, 'h2', 'h264', 12],
    ]);
    expect([rec.currentVideoId, rec.createdMs, rec.updatedMs]).toEqual(['v2', 7, 99]);
  });

  it('turns an unknown view video into a new record', () => {
    const view = projectViewOf(project('p1'), ctx);
    view.videos.push({
      id: '',
      kind: 'video',
      path: '/s/n.mp4',
      name: 'N',
      files: ['/s/n.mp4'],
      filesMeta: {},
      fileIds: {},
      position: 0,
      addedMs: 5,
      done: false,
    });
    const rec = viewToRecord(view, undefined, ctx, () => 'fresh');
    expect(rec.videos[0]).toMatchObject({
      id: 'fresh',
      sortSeq: 0,
      addedMs: 5,
      files: [{ id: 0, seqIndex: 0, fileName: 'n.mp4', originFilepath: '/s/n.mp4', createdMs: 99 }],
    });
    expect(rec.createdMs).toBe(99);
  });

  it('gives a new project, which has no counter yet, the counter 1 that the database requires', () => {
    const rec = viewToRecord(
      { ...projectViewOf(project('p9'), ctx), scaleCounter: null },
      undefined,
      ctx,
      () => 'fresh',
    );
    expect(rec.scaleCounter).toBe(1);
  });
});
