// The notes a book's notes index lists: the evidence notes of the shots the document shows, in the
// order the document shows those shots. Shots of hidden sections and shots in no grid or feature
// block are not in the document, so their notes are not listed either.
import type { DocModel } from '../model/types';
import type { LayoutNote } from './types';

/** Each shot of the exported sections' grids and feature blocks → its position in document order. */
export function documentShotOrder(doc: DocModel): Map<number, number> {
  const order = new Map<number, number>();
  const add = (shotId: number) => {
    if (!order.has(shotId)) order.set(shotId, order.size);
  };
  for (const section of doc.sections) {
    if (section.exportEnabled === false) continue;
    for (const block of section.blocks) {
      if (block.kind === 'grid') block.shotRefs.forEach((r) => add(r.shotId));
      else if (block.kind === 'feature') block.refs.forEach((r) => add(r.shotId));
    }
  }
  return order;
}

/** The evidence notes of the shots in the document, by the shots' document order (a shot's notes keep theirs). */
export function indexedNotes(doc: DocModel, notes: readonly LayoutNote[]): LayoutNote[] {
  const order = documentShotOrder(doc);
  return notes
    .filter((n) => n.kind === 'note' && n.purpose === 'evidence' && order.has(n.shotId))
    .map((note, i) => ({ note, i, at: order.get(note.shotId) ?? 0 }))
    .sort((a, b) => a.at - b.at || a.i - b.i)
    .map((e) => e.note);
}
