// What the page layout (and so the page view and the PDF) and the DOCX print alike, worked out in
// one place: the texts of the document language with the profile's terms, the titles of the list
// blocks, the sizes in the exhibit-source tables, the numbers of level-1 headings and the title
// line of a featured block's first page.
import { documentSizeStyle, formatBytes } from '../../format/bytes';
import { docTextsWithTerms, type DocTexts } from '../model/docTexts';
import { localizedTitle } from '../model/localize';
import type { DocSection, FeatureBlock } from '../model/types';
import type { LayoutContext } from './types';

type LanguageAndTerms = Pick<LayoutContext, 'language' | 'terms'>;

/** The language's texts with the profile's book title, trust and hash labels in place. */
export const printedTexts = (ctx: LanguageAndTerms): DocTexts => docTextsWithTerms(ctx.language, ctx.terms);

const TITLE_TERMS = { toc: 'tocTitle', source: 'exhibitListTitle', notesIndex: 'notesIndexTitle' } as const;

/** The printed title of a contents, exhibit-source or notes-index block: the profile's term, else the block's. */
export function listBlockTitle(kind: keyof typeof TITLE_TERMS, title: string, ctx: LanguageAndTerms): string {
  const term = ctx.terms?.[TITLE_TERMS[kind]];
  return term && term.trim() ? term : localizedTitle(kind, title, ctx.language);
}

/** A byte count in the exhibit-source tables: the profile's unit and number style (metric, western by default). */
export function sourceSizeText(
  ctx: Pick<LayoutContext, 'sizeUnit' | 'numberStyle'>,
): (bytes: number | null | undefined) => string {
  const style = documentSizeStyle(ctx.sizeUnit ?? 'metric', ctx.numberStyle ?? 'western');
  return (bytes) => formatBytes(bytes, style);
}

/**
 * The number of the n-th level-1 heading (from 1) of the chapter-th laid-out section (from 0): none
 * in the first section; "2." for the first heading of chapter 2 and "2.1", "2.2" for the ones after
 * it. `chapter` is the number the contents show before ". ".
 */
export function headingNumber(chapter: number, n: number): { shown: string; chapter: string } | null {
  if (chapter === 0) return null;
  if (n === 1) return { shown: `${chapter}.`, chapter: String(chapter) };
  const sub = `${chapter}.${n - 1}`;
  return { shown: sub, chapter: sub };
}

/** The first level-1 heading of the section, else its own header text. */
function sectionTitle(section: DocSection): string {
  const heading = section.blocks.find((b) => b.kind === 'heading' && b.level === 1 && b.text.trim() !== '');
  if (heading?.kind === 'heading') return heading.text;
  const own = section.page?.header?.text;
  return typeof own === 'string' ? own.trim() : '';
}

/** The localised title of a featured block ("" when it has none). */
export const featureTitle = (block: FeatureBlock, language: string): string =>
  block.title.trim() ? localizedTitle('feature', block.title, language) : '';

/** The line over a titled featured block's first picture: its title, " · " and the section's title when there is one. */
export function featureTitleLine(block: FeatureBlock, section: DocSection, language: string): string {
  const title = featureTitle(block, language);
  if (!title) return '';
  const heading = sectionTitle(section);
  return heading ? `${title} · ${heading}` : title;
}
