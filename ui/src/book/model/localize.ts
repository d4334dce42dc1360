// Titles and header texts that follow the document language: a title left at one of its known
// default forms (in any language) is shown in the current language; a user's own text stays.
import { docTexts, type DocTexts } from './docTexts';
import type { DocBlock, DocModel, DocSection } from './types';

type TitledKind = 'toc' | 'source' | 'notesIndex' | 'feature' | 'cover';

const ALIASES: Record<TitledKind, { key: keyof DocTexts; titles: string[] }> = {
  toc: { key: 'btToc', titles: ['目录', '目錄', 'Contents', 'Table of contents'] },
  source: {
    key: 'btSource',
    titles: [
      '检材清单',
      '檢材清單',
      '内容摘要',
      '內容摘要',
      '材料来源',
      '材料來源',
      'Exhibit sources',
      'Source materials',
      'Content summary',
    ],
  },
  notesIndex: { key: 'btNotes', titles: ['备注索引', '備註索引', 'Notes index'] },
  feature: {
    key: 'btFeature',
    titles: [
      '重点证据',
      '重點證據',
      '重点图',
      '重點圖',
      '重点块',
      '重點塊',
      'Featured',
      'Featured evidence',
      'Featured block',
    ],
  },
  cover: { key: 'coverTitle', titles: ['证据材料', '證據材料', 'Evidence Materials', 'Evidence Material'] },
};

/** A block title: empty or a known default form gives the language's text; any other stays. */
export function localizedTitle(kind: string, title: string, language: string): string {
  const alias = ALIASES[kind as TitledKind];
  if (!alias) return title;
  return title === '' || alias.titles.includes(title) ? docTexts(language)[alias.key] : title;
}

const SUFFIXES = ['证据册', '證據冊', 'Vellicor'];

/** A header text: the book suffix alone, or "… · suffix", takes the language's suffix. */
export function localizedBookSuffix(text: string, language: string): string {
  if (text === '') return text;
  const suffix = docTexts(language).bookSuffix;
  if (SUFFIXES.includes(text) || text === suffix) return suffix;
  const endings = [...SUFFIXES, suffix].flatMap((s) => [`· ${s}`, `·${s}`]);
  const ending = endings.find((e) => text.endsWith(e));
  if (!ending) return text;
  const head = text.slice(0, text.length - ending.length).trimEnd();
  return head ? `${head} · ${suffix}` : suffix;
}

const ALL_SHOTS = ['全部截图', '全部截圖', 'All screenshots'];

export function localizedAllShots(text: string, language: string): string {
  return ALL_SHOTS.includes(text.trim()) ? docTexts(language).allShots : text;
}

function localizeBlock(block: DocBlock, language: string): DocBlock {
  if (block.kind === 'heading' || block.kind === 'text') {
    const text = localizedAllShots(block.text, language);
    return text === block.text ? block : { ...block, text };
  }
  if ('title' in block && block.title.trim() !== '') {
    const title = localizedTitle(block.kind, block.title, language);
    return title === block.title ? block : { ...block, title };
  }
  return block;
}

function localizeSection(section: DocSection, language: string): DocSection {
  let next = section;
  const header = section.page?.header;
  if (header && typeof header.text === 'string') {
    const text = localizedBookSuffix(header.text, language);
    if (text !== header.text) next = { ...next, page: { ...section.page, header: { ...header, text } } };
  }
  const blocks = section.blocks.map((b) => localizeBlock(b, language));
  return blocks.some((b, i) => b !== section.blocks[i]) ? { ...next, blocks } : next;
}

/** The book with its header texts, headings, texts and block titles in the language; the same object when nothing changes. */
export function localizeDocModel(doc: DocModel, language: string): DocModel {
  const headerText = localizedBookSuffix(doc.page.header.text, language);
  const sections = doc.sections.map((s) => localizeSection(s, language));
  const sectionsChanged = sections.some((s, i) => s !== doc.sections[i]);
  if (headerText === doc.page.header.text && !sectionsChanged) return doc;
  return {
    ...doc,
    page:
      headerText === doc.page.header.text
        ? doc.page
        : { ...doc.page, header: { ...doc.page.header, text: headerText } },
    sections: sectionsChanged ? sections : doc.sections,
  };
}
