// The generate screen's export run on the fake bridge: a written document, a failure (error
// shown, temporary file removed), a stop at each step, presentation mode and a missing folder.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetMediaBase } from '../../../api/media';
import { BookSession } from '../../../book';
import { book, context, refs } from '../../../book/layout/paginateFixtures';
import type { DocxContext } from '../../../book';
import { setBridge } from '../../../platform/bridge';
import { setPresenting } from '../../../shell/presentation';
import { emptyProjectView, type VideoView } from '../../../stores/projectView';
import { fail, installFakeBridge, ok, type FakeBridge } from '../../../testing/fakeBridge';
import type { EditorShot } from '../doc/editorContract';
import type { Builders } from './exportPipeline';
import { GenerateSession, type ExportRequest } from './generateSession';

describe('export run', () => {
  let fake: FakeBridge;
  let writes: string[];
  const shot = (id: number): EditorShot => ({
    id,
    fileId: 1,
    seq: id,
    name: `s${id}.png`,
    timeSecs: 0,
    relPath: `p/raw/s${id}.png`,
    thumbRelPath: null,
    updatedMs: 5,
    featured: false,
    focusPurpose: '',
    focusNote: '',
  });
  const builders = (over: Partial<Builders> = {}): Builders => ({
    images: async () => new Map(),
    docx: async () => new Uint8Array([1, 2, 3]),
    pdf: async (_pages, write) => write(new Uint8Array([4, 5])),
    cross: async () => new Uint8Array([6]),
    ...over,
  });
  const request = (folder = '/out'): ExportRequest => ({
    book: new BookSession('p1', book([{ id: 's1', blocks: [{ id: 'g', kind: 'grid', shotRefs: refs(2) }] }]), 1),
    shots: [shot(1), shot(2)],
    context: context(),
    project: emptyProjectView(),
    caseDir: '/case',
    folder,
    projectName: 'P',
    caseBookTitle: '',
    print: { compress: true, dpi: 200 },
    openAfter: false,
    fileName: (f) => `doc.${f}`,
  });
  const docxCalls = () => fake.calls.filter((c) => c.cmd.startsWith('docx_')).map((c) => c.cmd);

  beforeEach(() => {
    resetMediaBase();
    fake = installFakeBridge();
    fake.commands.media_server_base = () => ok('http://127.0.0.1:9/tok');
    fake.commands.docx_temp_path = () => ok('/tmp/vellicor-docx/docx-1.tmp');
    fake.commands.list_generated_files = () => ok([]);
    fake.commands.shot_notes_all = () => ok([]);
    writes = [];
    vi.stubGlobal(
      'fetch',
      vi.fn(async (url: string) => {
        writes.push(url);
        return new Response('OK', { status: 200 });
      }),
    );
  });
  afterEach(() => {
    setBridge(null);
    vi.unstubAllGlobals();
  });

  it('writes the document to its name in the folder and lists the folder again', async () => {
    const session = new GenerateSession('p1', builders());
    session.setFolder('/out');
    await session.exportBook('docx', request());
    const s = session.store.get();
    expect(s.progress).toMatchObject({ percent: 100, done: true, error: '' });
    expect(s.progress?.files).toEqual([{ kind: 'docx', name: 'doc.docx', path: '/out/doc.docx', size: '0.0 MB' }]);
    expect(docxCalls()).toEqual(['docx_temp_path', 'docx_finish']);
    expect(fake.calls.find((c) => c.cmd === 'docx_finish')?.args).toEqual({
      docx_path: '/tmp/vellicor-docx/docx-1.tmp',
      out_path: '/out/doc.docx',
    });
    expect(fake.namesCalled().filter((n) => n === 'list_generated_files').length).toBeGreaterThanOrEqual(2);
    expect(s.busy).toBe(false);
  });

  it('a failed move shows its text and removes the temporary file', async () => {
    fake.commands.docx_finish = () =>
      fail({ code: 'FILE.NO_PERMISSION', params: { path: '/out/doc.pdf' }, detail: 'Permission denied' });
    const session = new GenerateSession('p1', builders());
    await session.exportBook('pdf', request());
    const s = session.store.get();
    expect(s.error).not.toBe('');
    expect(s.progress).toMatchObject({ done: false, ended: true, error: s.error });
    expect(s.progress?.detail.key).toBe('export.progress.failed');
    expect(docxCalls()).toEqual(['docx_temp_path', 'docx_finish', 'docx_abort']);
  });

  it('a failing builder shows its text and writes nothing', async () => {
    const session = new GenerateSession(
      'p1',
      builders({
        docx: async () => {
          throw new Error('docx writer broke');
        },
      }),
    );
    await session.exportBook('docx', request());
    expect(session.store.get().error).toContain('docx writer broke');
    expect(docxCalls()).toEqual([]);
  });

  it('a stop while the pictures are rendered ends without any document', async () => {
    const session = new GenerateSession(
      'p1',
      builders({
        images: async (_book, sources, _a, _o, onProgress) => {
          session.stop();
          onProgress?.(1, sources.length);
          return new Map();
        },
      }),
    );
    await session.exportBook('docx', request());
    const s = session.store.get();
    expect(s.progress).toMatchObject({ ended: true, done: false, error: '' });
    expect(s.progress?.detail.key).toBe('export.progress.stopped');
    expect(s.error).toBe('');
    expect(docxCalls()).toEqual([]);
  });

  it('a stop while writing removes the temporary file', async () => {
    let session: GenerateSession | null = null;
    fake.commands.docx_temp_path = () => {
      session?.stop();
      return ok('/tmp/vellicor-docx/docx-2.tmp');
    };
    session = new GenerateSession('p1', builders());
    await session.exportBook('docx', request());
    expect(docxCalls()).toEqual(['docx_temp_path', 'docx_abort']);
    expect(writes.filter((u) => u.includes('/stream?'))).toEqual([]);
  });

  it('a stop during the last append keeps the document out of the folder', async () => {
    const session = new GenerateSession('p1', builders());
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => {
        session.stop();
        return new Response('OK', { status: 200 });
      }),
    );
    await session.exportBook('docx', request());
    expect(docxCalls()).toEqual(['docx_temp_path', 'docx_abort']);
    expect(session.store.get().progress?.detail.key).toBe('export.progress.stopped');
  });

  it('a generated file that cannot be moved to the Trash shows why; the list is read again', async () => {
    fake.commands.trash_file = () =>
      fail({ code: 'FILE.TRASH_FAILED', params: { path: '/out/a.docx' }, detail: 'Device or resource busy' });
    const session = new GenerateSession('p1', builders());
    session.setFolder('/out');
    const listed = () => fake.namesCalled().filter((n) => n === 'list_generated_files').length;
    const before = listed();
    await session.deleteFile({
      name: 'a.docx',
      path: '/out/a.docx',
      kind: 'docx',
      size: 1,
      modifiedMs: 1,
      pageCount: 1,
      imageCount: 0,
    });
    expect(session.store.get().error).toBe('Could not move /out/a.docx to the trash: Device or resource busy');
    expect(listed()).toBe(before + 1);
  });

  it('presentation mode refuses the export and the deletion of a generated file', async () => {
    setPresenting(true);
    try {
      const session = new GenerateSession('p1', builders());
      await session.exportBook('docx', request());
      await session.deleteFile({
        name: 'a.docx',
        path: '/out/a.docx',
        kind: 'docx',
        size: 1,
        modifiedMs: 1,
        pageCount: 1,
        imageCount: 0,
      });
      expect(fake.namesCalled().filter((n) => n === 'trash_file' || n.startsWith('docx_'))).toEqual([]);
      expect(session.store.get().progress).toBeNull();
    } finally {
      setPresenting(false);
    }
  });

  describe('the source hashes the book prints are checked again before anything is drawn', () => {
    const video: VideoView = {
      id: 'v1',
      kind: 'video',
      path: '/src/a.mp4',
      name: 'A',
      files: ['/src/a.mp4'],
      filesMeta: { '/src/a.mp4': { creationTime: '', hash: 'old' } },
      fileIds: { '/src/a.mp4': 1 },
      position: 0,
      addedMs: 0,
      done: false,
    };
    const withSource = (over: Record<string, unknown> = {}): ExportRequest => ({
      ...request(),
      book: new BookSession(
        'p1',
        book(
          [
            { id: 'f', key: 'front', blocks: [{ id: 'src', kind: 'source' }] },
            { id: 's1', blocks: [{ id: 'g', kind: 'grid', shotRefs: refs(2) }] },
          ],
          over,
        ),
        1,
      ),
      project: { ...emptyProjectView(), id: 'p1', videos: [video] },
      context: context({
        videos: [{ name: 'A', files: [{ name: 'a.mp4', sizeBytes: 9, durationSec: 1, hash: 'old', trust: [] }] }],
      }),
    });
    it.each([
      ['unchanged: no question, the stored hash', 'old', null, 'old', 1],
      ['changed, the user goes on: the fresh hash is printed', 'new', true, 'new', 1],
      ['changed, the user cancels: no document', 'new', false, null, 1],
      ['no exhibit sources in the book: nothing hashed', 'new', null, 'old', 0],
    ])('%s', async (name, now, answer, printed, hashed) => {
      fake.commands.file_exists = () => ok(true);
      fake.commands.hash_video = () => ok({ hash: now, sizeBytes: 9, ms: 1 });
      let asked: string[] = [];
      let ctx: DocxContext | null = null;
      const session = new GenerateSession(
        'p1',
        builders({
          docx: async (_book, c) => {
            ctx = c;
            return new Uint8Array([1]);
          },
        }),
      );
      session.store.subscribe(() => {
        const m = session.store.get().mismatches;
        if (m && answer !== null) {
          asked = m.map((x) => `${x.fileName} ${x.oldHash} ${x.newHash}`);
          session.answerMismatch(answer);
        }
      });
      const hidden = name.startsWith('no exhibit') ? { structure: { source: false } } : {};
      await session.exportBook('docx', withSource(hidden));
      expect(fake.namesCalled().filter((n) => n === 'hash_video')).toHaveLength(hashed);
      expect(asked).toEqual(answer === null ? [] : ['a.mp4 old new']);
      const s = session.store.get();
      expect(s.mismatches).toBeNull();
      if (printed === null) {
        expect(ctx).toBeNull();
        expect(docxCalls()).toEqual([]);
        expect(s.progress).toMatchObject({ ended: true, done: false, error: '' });
        expect(s.progress?.detail.key).toBe('assemble.notice.export.cancelled');
      } else {
        expect((ctx as DocxContext | null)?.videos[0].files[0].hash).toBe(printed);
        expect(s.progress?.done).toBe(true);
      }
    });
  });

  it('no folder: the error and nothing built', async () => {
    const images = vi.fn();
    const session = new GenerateSession('p1', builders({ images }));
    await session.exportBook('docx', request(''));
    expect(session.store.get().error).toBe('Output folder not set');
    expect(images).not.toHaveBeenCalled();
  });
});
