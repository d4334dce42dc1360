// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { normalizeDocModel } from './normalize';
import type { DocModel } from './types';

const book = (over: Record<string, unknown> = {}, section: Record<string, unknown> = {}) => ({
  v: 2,
  sections: [{ id: 's1', blocks: [], ...section }],
  ...over,
});

const read = (value: unknown) => normalizeDocModel(value) as DocModel;
const firstBlock = (block: Record<string, unknown>) =>
  read(book({}, { blocks: [{ id: 'b1', ...block }] })).sections[0].blocks[0];

describe('normalizeDocModel: what is a book', () => {
  it.each([
    ['not an object', 'text'],
    ['a list', [1, 2]],
    ['version 3', book({ v: 3 })],
    ['no version', book({ v: undefined })],
    ['no section', { v: 2, sections: [] }],
    ['only sections that are not objects', { v: 1, sections: [null, 'x', 3, [1]] }],
  ])('%s is no book', (_what, value) => {
    expect(normalizeDocModel(value)).toBeNull();
  });

  it('reads version 1 as version 2 and keeps only object section settings', () => {
    const doc = read({
      v: 1,
      sections: [{}],
      sectionSettings: { a: { margin: { top: 10 } }, b: [1], c: 'x', d: null },
    });
    expect(doc.v).toBe(2);
    expect(doc.sectionSettings).toEqual({ a: { margin: { top: 10 } } });
    expect(read(book({ sectionSettings: { b: 1 } })).sectionSettings).toBeUndefined();
    expect(doc.sections[0].id).toMatch(/^s[0-9a-z]+$/);
    expect(doc.sections[0].breakBefore).toBe(true);
  });
});

describe('normalizeDocModel: page style', () => {
  it.each([
    ['unknown paper is A4', { size: 'A6' }, (p: DocModel['page']) => p.size, 'A4'],
    ['landscape only when true', { landscape: 'yes' }, (p: DocModel['page']) => p.landscape, false],
    ['margin clamped to 200', { margin: { top: 500 } }, (p: DocModel['page']) => p.margin.top, 200],
    ['margin not a number is 56', { margin: { left: '20' } }, (p: DocModel['page']) => p.margin.left, 56],
    ['header size clamped to 6..24', { header: { size: 40 } }, (p: DocModel['page']) => p.header.size, 24],
    ['header text missing is empty', { header: {} }, (p: DocModel['page']) => p.header.text, ''],
    ['header enabled unless false', { header: { enabled: 0 } }, (p: DocModel['page']) => p.header.enabled, true],
    ['footer start rounded and clamped', { footer: { start: 0.4 } }, (p: DocModel['page']) => p.footer.start, 1],
    ['footer start 12.6 is 13', { footer: { start: 12.6 } }, (p: DocModel['page']) => p.footer.start, 13],
    ['footer style unknown is page', { footer: { style: 'roman' } }, (p: DocModel['page']) => p.footer.style, 'page'],
    ['font family sans kept', { font: { family: 'sans' } }, (p: DocModel['page']) => p.font.family, 'sans'],
    ['font size clamped to 32', { font: { size: 99 } }, (p: DocModel['page']) => p.font.size, 32],
    ['font size not finite reads as 11 pt', { font: { size: null } }, (p: DocModel['page']) => p.font.size, 11],
    ['font size as text reads as 11 pt', { font: { size: '12' } }, (p: DocModel['page']) => p.font.size, 11],
    ['font size NaN reads as 11 pt', { font: { size: NaN } }, (p: DocModel['page']) => p.font.size, 11],
    ['line height clamped to 1..3', { font: { lineHeight: 0.5 } }, (p: DocModel['page']) => p.font.lineHeight, 1],
  ])('%s', (_what, page, pick, expected) => {
    expect(pick(read(book({ page })).page)).toBe(expected);
  });
});

describe('normalizeDocModel: options', () => {
  const options = (o: unknown) => read(book({ options: o })).options;

  it('has the defaults of a new book', () => {
    expect(options(undefined)).toEqual({
      showOriginal: true,
      showAnnotations: true,
      frontNumbering: 'continue',
      imageSort: 'pointAsc',
      gridFillPct: 95,
      mixedLayout: false,
      structure: { cover: true, toc: true, source: true, notesIndex: true },
      featureDefaults: { showMeta: true, showPurpose: true },
      summary: {
        fill: 100,
        showVideoTrust: true,
        showVideoSha: true,
        showDuration: true,
        showImageTrust: true,
        showImageSha: true,
        showDimension: false,
      },
    });
  });

  it.each([
    ['frontNumbering roman kept', { frontNumbering: 'roman' }, (o: DocModel['options']) => o.frontNumbering, 'roman'],
    ['imageSort unknown', { imageSort: 'random' }, (o: DocModel['options']) => o.imageSort, 'pointAsc'],
    ['grid fill clamped to 50', { gridFillPct: 10 }, (o: DocModel['options']) => o.gridFillPct, 50],
    ['structure toc off', { structure: { toc: false } }, (o: DocModel['options']) => o.structure.toc, false],
    [
      'orientation layout empty is absent',
      { orientationLayout: { autoFollow: true, landscapeRows: 'x' } },
      (o: DocModel['options']) => o.orientationLayout,
      undefined,
    ],
    [
      'orientation counts clamped',
      { orientationLayout: { portraitCols: 14, autoFollow: false } },
      (o: DocModel['options']) => o.orientationLayout,
      { autoFollow: false, portraitCols: 10 },
    ],
    [
      'summary showTrust false turns both trust columns off',
      { summary: { showTrust: false } },
      (o: DocModel['options']) => [o.summary.showVideoTrust, o.summary.showImageTrust],
      [false, false],
    ],
    [
      'summary showSha false with showVideoSha true',
      { summary: { showSha: false, showVideoSha: true } },
      (o: DocModel['options']) => o.summary.showVideoSha,
      false,
    ],
    ['summary font size clamped', { summary: { fontSize: 2 } }, (o: DocModel['options']) => o.summary.fontSize, 5],
    ['summary fill clamped to 80', { summary: { fill: 20 } }, (o: DocModel['options']) => o.summary.fill, 80],
    [
      'summary actual pages only when positive',
      { summary: { actualPages: 0 } },
      (o: DocModel['options']) => o.summary.actualPages,
      undefined,
    ],
    [
      'summary actual pages clamped to 20',
      { summary: { actualPages: 40 } },
      (o: DocModel['options']) => o.summary.actualPages,
      20,
    ],
  ])('%s', (_what, o, pick, expected) => {
    expect(pick(options(o))).toEqual(expected);
  });
});

describe('normalizeDocModel: sections and blocks', () => {
  it('keeps a section key, drops an empty one, and keeps exportEnabled only as false', () => {
    const doc = read({
      v: 2,
      sections: [
        { key: 'front', exportEnabled: true },
        { key: '', exportEnabled: false, breakBefore: false },
      ],
    });
    expect(doc.sections[0]).toMatchObject({ key: 'front' });
    expect('exportEnabled' in doc.sections[0]).toBe(false);
    expect(doc.sections[1]).toMatchObject({ exportEnabled: false, breakBefore: false });
    expect('key' in doc.sections[1]).toBe(false);
  });

  it('drops blocks of unknown kinds and gives blocks without an id a new one', () => {
    const doc = read(book({}, { blocks: [{ kind: 'video' }, 'x', { kind: 'divider' }] }));
    expect(doc.sections[0].blocks).toEqual([
      { id: expect.stringMatching(/^b[0-9a-z]+$/), kind: 'divider', style: 'line' },
    ]);
  });

  it.each([
    [
      'toc levels [2] read as [1, 2]',
      { kind: 'toc', levels: [2] },
      { levels: [1, 2], title: '目录', showPageNo: true, leader: true },
    ],
    ['toc levels [1] stay', { kind: 'toc', levels: [1] }, { levels: [1] }],
    ['toc levels [] stay empty', { kind: 'toc', levels: [] }, { levels: [] }],
    ['toc without levels', { kind: 'toc' }, { levels: [1, 2] }],
    ['grid cols 0 is 1', { kind: 'grid', cols: 0 }, { cols: 1, rows: 2 }],
    ['grid cols 12 is 10', { kind: 'grid', cols: 12 }, { cols: 10 }],
    [
      'grid defaults',
      { kind: 'grid' },
      { fillPct: 95, gap: 4, showCaption: true, captionSource: 'caption-or-name', shotRefs: [] },
    ],
    ['grid gap clamped to 24', { kind: 'grid', gap: 30, manualLayout: 'yes' }, { gap: 24 }],
    ['heading level other than 2 is 1', { kind: 'heading', level: 3 }, { level: 1, text: '', inToc: true }],
    [
      'text align unknown is left',
      { kind: 'text', align: 'justify', size: '9' },
      { align: 'left', indentFirst: false },
    ],
    ['blank pages rounded and clamped', { kind: 'blank', pages: 250.4 }, { pages: 100, note: '' }],
    ['source title default', { kind: 'source' }, { title: '材料来源', showVideos: true, showImages: true }],
    ['notes index title default', { kind: 'notesIndex' }, { title: '备注索引' }],
    [
      'page setup keeps known parts',
      { kind: 'pageSetup', setup: { size: 'A5', landscape: 1, margin: { top: 20 } } },
      { setup: { size: 'A5', margin: { top: 20 } } },
    ],
    ['divider page', { kind: 'divider', style: 'page' }, { style: 'page' }],
  ])('%s', (_what, block, expected) => {
    expect(firstBlock(block)).toMatchObject(expected);
  });

  it('drops the grid flags that are not true', () => {
    expect(firstBlock({ kind: 'grid', manualLayout: 'yes', autoLayout: true })).not.toHaveProperty('manualLayout');
    expect(firstBlock({ kind: 'grid', manualLayout: 'yes', autoLayout: true })).toHaveProperty('autoLayout', true);
  });

  it.each([
    ['an id as text', { id: '7' }, { shotId: 7, fileId: 0 }],
    ['shotId before id', { shotId: 3, id: 9, fileId: 12 }, { shotId: 3, fileId: 12 }],
    [
      'featured only as true, blank texts dropped',
      { shotId: 4, featured: 'yes', purpose: '  ', note: 'n', showMeta: false },
      { shotId: 4, fileId: 0, note: 'n', showMeta: false },
    ],
    [
      'featured true',
      { shotId: 5, featured: true, purpose: 'p' },
      { shotId: 5, fileId: 0, featured: true, purpose: 'p' },
    ],
  ])('a ref with %s', (_what, ref, expected) => {
    const grid = firstBlock({ kind: 'grid', shotRefs: [ref] });
    expect(grid.kind === 'grid' && grid.shotRefs).toEqual([expected]);
  });

  it.each([[{ id: 0 }], [{ shotId: -2 }], [{ id: 'x' }], [{}], [null]])('drops the ref %j', (ref) => {
    const feature = firstBlock({ kind: 'feature', refs: [ref] });
    expect(feature.kind === 'feature' && feature.refs).toEqual([]);
  });
});
