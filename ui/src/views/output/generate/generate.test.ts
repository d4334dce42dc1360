// The generate screen's rules: file names (local date, UTC time, unsafe characters), the output
// folder, the pre-checks and the stored print resolution.
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { DPI_KEY, readDpi, writeDpi } from './dpiSetting';
import { defaultDocName, exportFileName, outputFolder, type NameParts } from './fileNames';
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
      'a field of blanks: the case title cannot leave the folder',
      ' ',
      { caseBookTitle: 't/../../../../escaped' },
      'docx',
      '案件A_t_.._.._.._.._escaped_20260101_183005.docx',
    ],
    [
      'an untouched field: the case title made safe too',
      '',
      { projectName: '', caseBookTitle: 'a:b' },
      'pdf',
      'a_b_a_b_20260102_183005.pdf',
    ],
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
