// What the block layouts of one pass share: the book, the layout context, the texts, the flow,
// what the previous pass found (contents entries, shot pages) and what this pass collects.
import type { DocTexts } from '../model/docTexts';
import type { DocModel, DocSection, PageStyle } from '../model/types';
import type { Flow } from './flow';
import type { LayoutContext, LayoutHeading, LayoutNote } from './types';

export interface PassEnv {
  doc: DocModel;
  ctx: LayoutContext;
  /** The language's texts with the profile's terms in place. */
  texts: DocTexts;
  flow: Flow;
  /** Contents entries of the previous pass, with their labels. */
  entries: readonly LayoutHeading[];
  /** The label of the page of a shot in the previous pass, when known. */
  shotPageLabel: (shotId: number) => string | undefined;
  /** Contents entries of this pass. */
  headings: LayoutHeading[];
  shotPages: Record<number, number>;
  evidenceNotes: readonly LayoutNote[];
  section: DocSection;
  /** The section's style without page-setup changes. */
  sectionStyle: PageStyle;
  /** 0 for the first laid-out section, then 1, 2, … */
  chapter: number;
  /** Level-1 headings of the section so far. */
  level1: number;
}

export const GAP = 8;

/** Adds a contents entry for the current page. */
export function addEntry(env: PassEnv, blockId: string, text: string, level: number, chapter?: string): void {
  const page = env.flow.page.index + 1;
  env.headings.push({ text, level, page, label: String(page), blockId, ...(chapter ? { chapter } : {}) });
}

/** Writes a block title as contents, exhibit sources and the notes index do (18 points, bold, centred). */
export function blockTitle(env: PassEnv, blockId: string, title: string): void {
  const { flow } = env;
  flow.y += 14;
  flow.text(blockId, title, flow.left, flow.y, flow.width, {
    size: 18,
    font: 'bold',
    color: '#0b1220',
    align: 'center',
  });
  flow.y += 18 * 1.4 + 12;
}

/** The end of a contents, exhibit-source or notes-index block: a gap and a new page when the page holds anything. */
export function closeListBlock(env: PassEnv): void {
  env.flow.y += GAP;
  env.flow.breakIfUsed();
}
