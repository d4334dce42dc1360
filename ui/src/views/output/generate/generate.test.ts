// The generate screen's rules: file names (local date, UTC time, unsafe characters), the output
// folder, the pre-checks, the stored print resolution, and the export run on the fake bridge:
// a written document, a failure (error shown, temporary file removed) and a stop.
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetMediaBase } from '../../../api/media';
import { BookSession } from '../../../book';
import { book, context, refs } from '../../../book/layout/paginateFixtures';
import { setBridge } from '../../../platform/bridge';
import { setPresenting } from '../../../shell/presentation';
import { fail, installFakeBridge, ok, type FakeBridge } from '../../../testing/fakeBridge';
import type { EditorShot } from '../doc/editorContract';
import { DPI_KEY, readDpi, writeDpi } from './dpiSetting';
import type { Builders } from './exportPipeline';
import { defaultDocName, exportFileName, outputFolder, type NameParts } from './fileNames';
import { GenerateSession, type ExportRequest } from './generateSession';
import { preChecks } from './preChecks';

const zone = process.env.TZ;
beforeAll(() => {
  // Eight hours ahead of UTC: the local date and the UTC time fall on different days.
  process.env.TZ = 'Asia/Shanghai';
});
afterAll(() => {
  process.env.TZ = zone;
});

const parts = (over: Partial<NameParts> = {}): NameParts => ({
  projectName: '案件A',
  caseBookTitle: '证据册',
  fallbackName: 'Evidence book',
  fallbackTitle: 'Evidence book',
  ...over,
});
// 2026-01-01 18:30:05 UTC = 2026-01-02 02:30:05 in Shanghai.
const now = new Date(Date.UTC(2026, 0, 1, 18, 30, 5));

describe('file names', () => {
  it.each<[string, string, Partial<NameParts>, 'docx' | 'pdf', string]>([
    [
      'untouched field: default name with the local date, then the UTC time',
      '',
      {},
      'docx',
      '案件A_证据册_20260102_183005.docx',
    ],
    ['a typed name', '  my report ', {}, 'pdf', 'my report_183005.pdf'],
    [
      'a field of blanks: project, title and the full UTC stamp',
      '   ',
      {},
      'docx',
      '案件A_证据册_20260101_183005.docx',
    ],
    [
      'unsafe characters of the project',
      '',
      { projectName: 'a\\b/c:d*e?f"g<h>i|j' },
      'docx',
      'a_b_c_d_e_f_g_h_i_j_证据册_20260102_183005.docx',
    ],
    ['a typed path cannot leave the folder', '../../etc/x', {}, 'docx', '.._.._etc_x_183005.docx'],
    [
      'no project: the case title, no case title: the fallbacks',
      '',
      { projectName: '', caseBookTitle: '' },
      'docx',
      'Evidence book_Evidence book_20260102_183005.docx',
    ],
  ])('%s', (_, field, over, format, expected) => {
    expect(exportFileName(field, parts(over), format, now)).toBe(expected);
  });

  it('the default name shown in the field uses the local date', () => {
    expect(defaultDocName(parts(), now)).toBe('案件A_证据册_20260102');
  });

  it.each([
    [{ outDir: '/out//', workDir: '/work' }, '/out'],
    [{ outDir: '  ', workDir: '/work/' }, '/work'],
    [{ outDir: '', workDir: '' }, ''],
  ])('output folder of %o is %s', (project, folder) => {
    expect(outputFolder(project)).toBe(folder);
  });
});

describe('pre-checks', () => {
  const base = {
    referenced: [1, 2, 3],
    present: new Set([1, 2, 3]),
    sections: 2,
    pages: 5,
    tocEntries: 3,
    name: 'x',
    folder: '/out',
    writable: true,
  };
  const byId = (over: Partial<typeof base>) =>
    Object.fromEntries(preChecks({ ...base, ...over }).map((c) => [c.id, c]));

  it('all ok', () => {
    expect(preChecks(base).every((c) => c.ok)).toBe(true);
    expect(byId({}).files).toMatchObject({ key: 'gen.check.files.ok', params: { n: 3 } });
  });

  it('a referenced shot without a measurable picture is missing', () => {
    expect(byId({ present: new Set([1, 3, 7]) }).files).toMatchObject({
      ok: false,
      key: 'gen.check.files.miss',
      params: { n: 1 },
    });
  });

  it('names over 59 characters warn', () => {
    expect(byId({ name: 'a'.repeat(59) }).name.ok).toBe(true);
    expect(byId({ name: '证'.repeat(60) }).name).toMatchObject({ ok: false, params: { n: 60 } });
  });

  it('a folder that is not writable, or none, warns', () => {
    expect(byId({ writable: false }).dir.ok).toBe(false);
    expect(byId({ folder: '' }).dir.ok).toBe(false);
  });
});

describe('print resolution', () => {
  afterEach(() => localStorage.clear());

  it.each([
    [null, 200],
    ['250', 250],
    ['abc', 200],
    ['', 200],
    ['310', 200],
    ['90', 200],
  ])('stored %s reads %i', (stored, dpi) => {
    if (stored !== null) localStorage.setItem(DPI_KEY, stored);
    expect(readDpi()).toBe(dpi);
  });

  it('writes rounded to the step and within range', () => {
    expect(writeDpi(244)).toBe(240);
    expect(writeDpi(999)).toBe(300);
    expect(localStorage.getItem(DPI_KEY)).toBe('300');
  });
});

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
    pdf: async () => new Uint8Array([4, 5]),
    cross: async () => new Uint8Array([6]),
    ...over,
  });
  const request = (folder = '/out'): ExportRequest => ({
    book: new BookSession('p1', book([{ id: 's1', blocks: [{ id: 'g', kind: 'grid', shotRefs: refs(2) }] }]), 1),
    shots: [shot(1), shot(2)],
    context: context(),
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

  it('no folder: the error and nothing built', async () => {
    const images = vi.fn();
    const session = new GenerateSession('p1', builders({ images }));
    await session.exportBook('docx', request(''));
    expect(session.store.get().error).toBe('Output folder not set');
    expect(images).not.toHaveBeenCalled();
  });
});
