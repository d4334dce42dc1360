// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { normalizeDocModel, sectionPageStyle, type DocModel } from '../../../book';
import {
  inheritedText,
  resetSection,
  sectionSetting,
  setSectionMargin,
  setSectionPageNumbers,
  setSectionText,
} from './sectionEdits';

// A front section with a key and a chapter without one whose own header names it (as the default book does).
const book = (): DocModel =>
  normalizeDocModel({
    v: 2,
    page: { header: { text: 'Case · 证据册' }, footer: { text: 'Book footer' } },
    sectionSettings: { other: { margin: { top: 10 } } },
    sections: [
      { id: 's-front', key: 'front', blocks: [] },
      { id: 's-ch', page: { header: { enabled: true, text: 'Chapter tag' } }, blocks: [] },
    ],
  }) as DocModel;

describe('section settings', () => {
  it('merges each change field by field under the section key, else its id, and keeps other entries', () => {
    let b = book();
    const [front, chapter] = b.sections;
    b = setSectionText(b, front, 'header', 'Front header');
    b = setSectionPageNumbers(b, front, false);
    b = setSectionText(b, front, 'footer', 'Front footer');
    b = setSectionMargin(b, chapter, 40);
    expect(b.sectionSettings).toEqual({
      other: { margin: { top: 10 } },
      front: { header: { text: 'Front header' }, footer: { pageNo: false, text: 'Front footer' } },
      's-ch': { margin: { top: 40, right: 40, bottom: 40, left: 40 } },
    });
    expect(sectionPageStyle(b, front).footer).toMatchObject({ pageNo: false, text: 'Front footer', style: 'page' });
  });

  it('an emptied text or margin inherits again and drops what is left empty', () => {
    let b = book();
    const front = b.sections[0];
    b = setSectionText(b, front, 'header', 'Front header');
    b = setSectionMargin(b, front, 40);
    b = setSectionText(b, front, 'header', '');
    b = setSectionMargin(b, front, undefined);
    expect(sectionSetting(b, front)).toBeUndefined();
    expect(sectionPageStyle(b, front).header.text).toBe('Case · 证据册');
  });

  it("the section's setting wins over the chapter's own header; reset brings the chapter's back", () => {
    let b = book();
    const chapter = b.sections[1];
    expect(inheritedText(b, chapter, 'header')).toBe('Chapter tag');
    b = setSectionText(b, chapter, 'header', 'Typed header');
    expect(sectionPageStyle(b, chapter).header.text).toBe('Typed header');
    expect(inheritedText(b, chapter, 'header')).toBe('Chapter tag');
    b = resetSection(b, chapter);
    expect(b.sectionSettings).toEqual({ other: { margin: { top: 10 } } });
    expect(sectionPageStyle(b, chapter).header.text).toBe('Chapter tag');
    expect(resetSection(b, chapter)).toBe(b);
  });
});
