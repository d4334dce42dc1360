// A new book and the default book of a project: the front matter (cover, contents, exhibit
// sources, notes index) and one chapter per tag with a heading and a grid of the tag's shots.
import { docTexts } from './docTexts';
import { smallerGrid } from './grids';
import { newId } from './ids';
import { clamp, defaultPageStyle } from './pageStyle';
import { normalizeOptions } from './normalize';
import { refOf, sortRefs, type BookShot, type BookTag, type TagsOfShot } from './shots';
import type { DocBlock, DocModel, DocSection, FontStyle, GridBlock, PageStyle, PaperSize } from './types';
import { FALLBACK_KEY, FRONT_KEY } from './types';

/** A book with the default style (paper and font as given), default options and a front section. */
export function newDocModel(paper?: PaperSize, font?: Partial<FontStyle>): DocModel {
  const page = defaultPageStyle();
  if (paper) page.size = paper;
  if (font) page.font = { ...page.font, ...font };
  return {
    v: 2,
    page,
    options: normalizeOptions({}),
    sectionSettings: {},
    sections: [
      {
        id: newId('s'),
        key: FRONT_KEY,
        breakBefore: true,
        blocks: [{ id: newId('b'), kind: 'heading', text: '证据材料', level: 1, inToc: true }],
      },
    ],
  };
}

function chapterGrid(doc: DocModel, shots: BookShot[], shotById: ReadonlyMap<number, BookShot>): GridBlock {
  const size = doc.options.mixedLayout ? smallerGrid(doc.page, doc.options.orientationLayout) : { rows: 2, cols: 2 };
  return {
    id: newId('b'),
    kind: 'grid',
    autoLayout: true,
    cols: clamp(size.cols, 1, 10),
    rows: clamp(size.rows, 1, 10),
    fillPct: 95,
    gap: 4,
    showCaption: true,
    captionSource: 'caption-or-name',
    shotRefs: sortRefs(shots.map(refOf), doc.options.imageSort, shotById),
  };
}

function chapter(
  header: PageStyle['header'],
  key: string,
  headerText: string,
  heading: string,
  grid: GridBlock,
): DocSection {
  const blocks: DocBlock[] = [{ id: newId('b'), kind: 'heading', text: heading, level: 1, inToc: true }, grid];
  return {
    id: newId('s'),
    key,
    breakBefore: true,
    page: { header: { ...header, enabled: true, text: headerText } },
    blocks,
  };
}

/** The default book of a project, keeping the given book's options and section settings. */
export function buildDefaultBook(
  doc: DocModel,
  shots: BookShot[],
  tags: BookTag[],
  tagsOfShot: TagsOfShot,
  projectName: string,
  caseName: string,
  language: string,
): DocModel {
  const texts = docTexts(language);
  const titleSource = caseName.trim() || projectName;
  let header = doc.page.header;
  if (titleSource && ['', '证据册', 'Vellicor', texts.bookSuffix].includes(header.text)) {
    header = { ...header, enabled: true, text: `${titleSource} · ${texts.bookSuffix}` };
  }
  const front: DocSection = {
    id: newId('s'),
    key: FRONT_KEY,
    breakBefore: true,
    blocks: [
      {
        id: newId('b'),
        kind: 'cover',
        title: texts.coverTitle,
        subtitle: titleSource,
        org: '',
        author: '',
        date: new Date().toLocaleDateString(language),
      },
      { id: newId('b'), kind: 'toc', title: texts.btToc, levels: [1, 2], showPageNo: true, leader: true },
      { id: newId('b'), kind: 'source', title: texts.btSource, showVideos: true, showImages: true },
      { id: newId('b'), kind: 'notesIndex', title: texts.btNotes, includeCaptions: true, includeNotes: true },
    ],
  };
  const shotById = new Map(shots.map((s) => [s.id, s]));
  const chapters: DocSection[] = [];
  for (const tag of tags) {
    const own = shots.filter((s) => tagsOfShot.get(s.id)?.includes(tag.id));
    if (own.length === 0) continue;
    const long = tag.nameLong?.trim() ? tag.nameLong : tag.name;
    chapters.push(chapter(header, `cat:${tag.id}`, tag.name, long, chapterGrid(doc, own, shotById)));
  }
  if (chapters.length === 0) {
    chapters.push(chapter(header, FALLBACK_KEY, texts.allShots, texts.allShots, chapterGrid(doc, shots, shotById)));
  }
  return { ...doc, page: { ...doc.page, header }, sections: [front, ...chapters] };
}
