// The layout of a book: passes are repeated (five at most) until the page count and the number of
// contents entries hold, each pass using the contents entries, their page labels and the shots'
// pages found by the pass before it. Sections without contents or notes index are laid out once
// and set in again by the later passes.
import type { DocModel } from '../model/types';
import { setDocumentLanguage } from '../view/fontStacks';
import { contentsLabel, firstBodyIndex } from './pageLabels';
import { layoutPass, type PassResult } from './pass';
import type { SectionCache } from './sectionCache';
import type { DocLayout, LayoutContext, LayoutHeading } from './types';

export const MAX_PASSES = 5;

/** The entries of a pass with their contents labels and pages. */
function labelled(result: PassResult, doc: DocModel): LayoutHeading[] {
  const mode = doc.options.frontNumbering;
  return result.headings.map((h) => ({ ...h, ...contentsLabel(h.page - 1, result.firstBody, mode) }));
}

/** The page label of each shot's first page, as the contents would write it. */
function shotPageLabels(
  shotPages: Readonly<Record<number, number>>,
  firstBody: number,
  doc: DocModel,
): (shotId: number) => string | undefined {
  return (shotId) => {
    const page = shotPages[shotId];
    return page ? contentsLabel(page - 1, firstBody, doc.options.frontNumbering).label || undefined : undefined;
  };
}

/** The label of the page that first shows each shot in a finished layout (for the notes index). */
export function layoutShotPageLabels(doc: DocModel, layout: DocLayout): (shotId: number) => string | undefined {
  const keyOf = new Map(doc.sections.map((s) => [s.id, s.key]));
  const firstBody = firstBodyIndex(layout.pages.map((p) => keyOf.get(p.sectionId)));
  return shotPageLabels(layout.shotPages, firstBody, doc);
}

/** Lays the book out; `onPass` hears the time of each pass (for measurements). */
export function paginate(doc: DocModel, ctx: LayoutContext, onPass?: (pass: number, ms: number) => void): DocLayout {
  setDocumentLanguage(ctx.language);
  let entries: LayoutHeading[] = [];
  let result: PassResult | null = null;
  const sections: SectionCache = new Map();
  for (let pass = 0; pass < MAX_PASSES; pass += 1) {
    const started = performance.now();
    const next = layoutPass(doc, ctx, {
      entries,
      shotPageLabel: result ? shotPageLabels(result.shotPages, result.firstBody, doc) : () => undefined,
      sections,
    });
    onPass?.(pass, performance.now() - started);
    const settled =
      result !== null && next.pages.length === result.pages.length && next.headings.length === result.headings.length;
    result = next;
    entries = labelled(next, doc);
    if (settled) break;
  }
  const final = result as PassResult;
  return { pages: final.pages, sections: final.sections, headings: entries, shotPages: final.shotPages };
}
