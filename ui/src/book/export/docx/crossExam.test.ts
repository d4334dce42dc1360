import { strFromU8, unzipSync } from 'fflate';
import { beforeEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../i18n/translate';
import { crossExamFileName, crossNotesByShot, exportCrossExamDocx } from './crossExam';

const note = (shotId: number, purpose: string, body: string, kind = 'note') => ({ shotId, kind, purpose, body });

describe('the cross-examination document', () => {
  beforeEach(() => setLanguage('en-US'));

  it('groups the cross notes by shot in the order the shots first appear', () => {
    const groups = crossNotesByShot([
      note(5, 'cross', 'a'),
      note(3, 'evidence', 'x'),
      note(3, 'cross', 'b'),
      note(5, 'cross', 'c'),
      note(4, 'cross', 'y', 'caption'),
    ]);
    expect([...groups]).toEqual([
      [5, ['a', 'c']],
      [3, ['b']],
    ]);
  });

  it('writes a heading per shot (name without extension, else its id) and its notes; a shot without picture goes on', async () => {
    const bytes = await exportCrossExamDocx(null, [note(2, 'cross', '时间不符'), note(9, 'cross', '画面模糊')], {
      shot: (id) => (id === 2 ? { name: 'a@00-01.png', url: 'data:,' } : undefined),
      annotations: async () => [],
    });
    const xml = strFromU8(unzipSync(bytes)['word/document.xml']);
    const texts = [...xml.matchAll(/<w:t[^>]*>([^<]*)<\/w:t>/g)].map((m) => m[1]);
    expect(texts).toEqual(['a@00-01', '时间不符', '#9', '画面模糊']);
    expect((xml.match(/<w:br w:type="page"\/>/g) ?? []).length).toBe(1);
  });

  it('says so when there is no cross note', async () => {
    const bytes = await exportCrossExamDocx(null, [note(2, 'evidence', 'x')], {
      shot: () => undefined,
      annotations: async () => [],
    });
    expect(strFromU8(unzipSync(bytes)['word/document.xml'])).toContain('(no cross-examination notes yet)');
  });

  it('names the file after the project with unsafe characters replaced, the suffix and the UTC time', () => {
    const at = Date.UTC(2025, 2, 5, 14, 7, 9);
    expect(crossExamFileName('案件:A/B', '', at)).toBe('案件_A_B_Cross-examination_20250305_140709.docx');
    expect(crossExamFileName('', '', at)).toBe('Evidence book_Cross-examination_20250305_140709.docx');
  });
});
