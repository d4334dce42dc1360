// The block inspector's changes as pure edits on the book: a field of one block, the grid's
// size and fill (which make the block keep them by hand), the exhibit-source table settings, a
// feature figure's texts, and the per-kind reset.
import type { DocBlock, DocModel, FeatureBlock, GridBlock, ShotRef, SourceBlock } from '../../../book';
import type { GridSize } from '../../../book';

/** Replaces one block through `change`; the same book when the block is missing or unchanged. */
export function updateBlock<B extends DocBlock>(book: DocModel, blockId: string, change: (block: B) => B): DocModel {
  let touched = false;
  const sections = book.sections.map((section) => {
    const i = section.blocks.findIndex((b) => b.id === blockId);
    if (i < 0) return section;
    const before = section.blocks[i] as B;
    const after = change(before);
    if (JSON.stringify(after) === JSON.stringify(before)) return section;
    touched = true;
    const blocks = [...section.blocks];
    blocks[i] = after;
    return { ...section, blocks };
  });
  return touched ? { ...book, sections } : book;
}

/** Sets fields of a block (a field given as undefined is removed). */
export function setBlockFields(book: DocModel, blockId: string, fields: Record<string, unknown>): DocModel {
  return updateBlock(book, blockId, (block) => {
    const next: Record<string, unknown> = { ...block, ...fields };
    for (const k of Object.keys(fields)) if (fields[k] === undefined) delete next[k];
    return next as unknown as DocBlock;
  });
}

/**
 * A grid's columns or rows stepper: the block keeps the size shown (its effective grid) with the
 * changed axis, by hand from now on. An empty stepper changes nothing.
 */
export function setGridAxis(
  book: DocModel,
  blockId: string,
  shown: GridSize,
  axis: 'rows' | 'cols',
  value: number | undefined,
): DocModel {
  if (value === undefined) return book;
  const size = { ...shown, [axis]: Math.min(10, Math.max(1, Math.round(value))) };
  return updateBlock<GridBlock>(book, blockId, (b) => ({ ...b, ...size, manualLayout: true }));
}

/** The grid's fill slider: the block keeps its own fill from now on. */
export const setGridFillPct = (book: DocModel, blockId: string, pct: number): DocModel =>
  updateBlock<GridBlock>(book, blockId, (b) => ({ ...b, fillPct: pct, manualFill: true }));

/** An exhibit-source table setting: written into the block's own summary, which starts as a copy of the book's. */
export function setSourceSummary(book: DocModel, blockId: string, fields: Record<string, unknown>): DocModel {
  return updateBlock<SourceBlock>(book, blockId, (b) => {
    const summary: Record<string, unknown> = { ...(b.summary ?? book.options.summary), ...fields };
    for (const k of Object.keys(summary)) if (summary[k] === undefined) delete summary[k];
    return { ...b, summary };
  });
}

/** The purpose and note of a figure's ref: a blank text is not stored. */
export function setFigureTexts(
  book: DocModel,
  blockId: string,
  shotId: number,
  texts: { purpose: string; note: string },
): DocModel {
  return updateBlock<FeatureBlock>(book, blockId, (b) => ({
    ...b,
    refs: b.refs.map((ref) => {
      if (ref.shotId !== shotId) return ref;
      const next: ShotRef = { ...ref, purpose: texts.purpose, note: texts.note };
      if (!texts.purpose.trim()) delete next.purpose;
      if (!texts.note.trim()) delete next.note;
      return next;
    }),
  }));
}

/** The block as its reset leaves it; the same block for kinds without a reset. */
function resetOf(book: DocModel, block: DocBlock): DocBlock {
  switch (block.kind) {
    case 'grid': {
      const next = { ...block };
      delete next.manualLayout;
      delete next.manualFill;
      return next;
    }
    case 'source': {
      const next = { ...block };
      delete next.summary;
      return next;
    }
    case 'feature':
      return { ...block, ...book.options.featureDefaults };
    case 'blank':
      return { ...block, pages: 1 };
    default:
      return block;
  }
}

export const RESETTABLE_KINDS: readonly DocBlock['kind'][] = ['grid', 'source', 'feature', 'blank'];

/** Whether the block's reset would change anything. */
export const canResetBlock = (book: DocModel, block: DocBlock): boolean =>
  JSON.stringify(resetOf(book, block)) !== JSON.stringify(block);

export const resetBlock = (book: DocModel, blockId: string): DocModel =>
  updateBlock(book, blockId, (b) => resetOf(book, b));
