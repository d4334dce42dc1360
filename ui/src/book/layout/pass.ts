// One layout pass: the exported sections block by block onto pages, then the header and footer
// of every page that is not a cover. Contents and the notes index use what the previous pass
// found; this pass collects the same for the next one.
import { localizedBookSuffix } from '../model/localize';
import { overlayPageStyle, sectionPageStyle } from '../model/pageStyle';
import type { DocBlock, DocModel } from '../model/types';
import { layoutSource } from './blocks/sourceBlock';
import { layoutNotesIndex, layoutToc } from './blocks/listBlocks';
import { layoutFeature, layoutGrid } from './blocks/pictureBlocks';
import { layoutBlank, layoutCover, layoutDivider, layoutHeading, layoutText } from './blocks/textBlocks';
import type { PassEnv } from './env';
import { indexedNotes } from './evidenceNotes';
import { Flow } from './flow';
import { measureText } from './measure';
import { firstBodyIndex, footerLabel } from './pageLabels';
import { printedTexts } from './printedTexts';
import { readsPreviousPass, recordSection, replaySection, type SectionCache } from './sectionCache';
import {
  FOOTER_ID,
  FOOTNOTE_ID,
  HEADER_ID,
  type LayoutContext,
  type LayoutHeading,
  type LayoutPage,
  type LayoutSection,
} from './types';

export interface PassResult {
  pages: LayoutPage[];
  sections: LayoutSection[];
  headings: LayoutHeading[];
  shotPages: Record<number, number>;
  /** The index of the first page outside the front matter, -1 when none. */
  firstBody: number;
}

export interface PassInput {
  entries: readonly LayoutHeading[];
  shotPageLabel: (shotId: number) => string | undefined;
  /** Sections laid out by an earlier pass of the same layout: set in again, and recorded when new. */
  sections?: SectionCache;
}

const STRUCTURE_KINDS = ['cover', 'toc', 'source', 'notesIndex'] as const;

function switchedOff(doc: DocModel, block: DocBlock): boolean {
  const kind = block.kind as (typeof STRUCTURE_KINDS)[number];
  return STRUCTURE_KINDS.includes(kind) && !doc.options.structure[kind];
}

function layoutBlock(env: PassEnv, block: DocBlock): void {
  switch (block.kind) {
    case 'pageSetup': {
      const { size, landscape, margin } = block.setup;
      env.flow.setStyle(overlayPageStyle(env.flow.style, { size, landscape, margin }));
      return;
    }
    case 'cover':
      return layoutCover(env, block);
    case 'blank':
      return layoutBlank(env, block);
    case 'toc':
      return layoutToc(env, block);
    case 'source':
      return layoutSource(env, block);
    case 'notesIndex':
      return layoutNotesIndex(env, block);
    case 'feature':
      return layoutFeature(env, block);
    case 'divider':
      return layoutDivider(env, block);
    case 'heading':
      return layoutHeading(env, block);
    case 'text':
      return layoutText(env, block);
    case 'grid':
      return layoutGrid(env, block);
  }
}

/** Drops the empty pages left open at the end (pages of blank blocks stay); one page remains at least. */
function trimTrailing(flow: Flow): void {
  while (flow.pages.length > 1 && flow.page.items.length === 0 && !flow.kept.has(flow.page.index)) {
    flow.pages.pop();
    flow.sectionStyles.pop();
    flow.sectionKeys.pop();
  }
}

function decorate(doc: DocModel, ctx: LayoutContext, flow: Flow, firstBody: number): void {
  const texts = printedTexts(ctx);
  const count = flow.pages.length;
  flow.pages.forEach((page, i) => {
    if (page.cover) return;
    const style = flow.sectionStyles[i];
    const { margin, header, footer } = style;
    const width = page.w - margin.left - margin.right;
    const family = style.font.family;
    const headerText = localizedBookSuffix(header.text, ctx.language);
    if (header.enabled && headerText.trim() !== '') {
      page.items.push({
        kind: 'text',
        blockId: HEADER_ID,
        x: margin.left,
        y: margin.top,
        w: width,
        size: header.size,
        font: family,
        color: '#8a97a6',
        text: headerText,
        align: header.align,
      });
    }
    const y = page.h - margin.bottom + 6;
    if (footer.text.trim() !== '') {
      page.items.push({
        kind: 'text',
        blockId: FOOTNOTE_ID,
        x: margin.left,
        y,
        w: width,
        size: footer.size,
        font: family,
        color: '#8a97a6',
        text: footer.text,
        align: 'left',
      });
    }
    if (!footer.pageNo) return;
    const label = footerLabel(
      i,
      count,
      firstBody,
      doc.options.frontNumbering,
      { ...footer, start: doc.page.footer.start },
      texts,
    );
    if (label !== null) {
      page.items.push({
        kind: 'text',
        blockId: FOOTER_ID,
        x: margin.left,
        y,
        w: width,
        size: footer.size,
        font: family,
        color: '#8a97a6',
        text: label,
        align: 'center',
      });
    }
  });
}

function sectionsOf(pages: LayoutPage[], ids: string[]): LayoutSection[] {
  return ids.map((id) => {
    const first = pages.findIndex((p) => p.sectionId === id);
    const pageCount = pages.filter((p) => p.sectionId === id).length;
    return { id, firstPage: first + 1, pageCount };
  });
}

export function layoutPass(doc: DocModel, ctx: LayoutContext, input: PassInput): PassResult {
  const flow = new Flow(ctx.language, ctx.measure ?? measureText);
  const headings: LayoutHeading[] = [];
  const shotPages: Record<number, number> = {};
  const evidenceNotes = indexedNotes(doc, ctx.notes);
  const texts = printedTexts(ctx);
  const laidOut: string[] = [];
  let ordinal = 0;
  for (const section of doc.sections) {
    if (section.exportEnabled === false) continue;
    ordinal += 1;
    laidOut.push(section.id);
    const sectionStyle = sectionPageStyle(doc, section);
    flow.startSection(section.id, section.key, sectionStyle);
    const start = flow.page.index;
    const cacheable = input.sections !== undefined && !readsPreviousPass(section.blocks);
    const recorded = cacheable ? input.sections?.get(section) : undefined;
    if (recorded) {
      replaySection(flow, start, recorded, headings, shotPages);
      continue;
    }
    const own = { headings: [] as LayoutHeading[], shotPages: {} as Record<number, number> };
    const env: PassEnv = {
      doc,
      ctx,
      texts,
      flow,
      entries: input.entries,
      shotPageLabel: input.shotPageLabel,
      headings: own.headings,
      shotPages: own.shotPages,
      evidenceNotes,
      section,
      sectionStyle,
      chapter: ordinal - 1,
      level1: 0,
    };
    for (const block of section.blocks) {
      if (!switchedOff(doc, block)) layoutBlock(env, block);
    }
    headings.push(...own.headings);
    for (const [shotId, page] of Object.entries(own.shotPages)) shotPages[Number(shotId)] ??= page;
    if (cacheable) input.sections?.set(section, recordSection(flow, start, own.headings, own.shotPages));
  }
  if (flow.pages.length === 0) {
    flow.startSection(doc.sections[0].id, doc.sections[0].key, sectionPageStyle(doc, doc.sections[0]));
  }
  trimTrailing(flow);
  const firstBody = firstBodyIndex(flow.sectionKeys);
  decorate(doc, ctx, flow, firstBody);
  return { pages: flow.pages, sections: sectionsOf(flow.pages, laidOut), headings, shotPages, firstBody };
}
