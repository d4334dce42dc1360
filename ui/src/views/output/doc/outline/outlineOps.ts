// Changes the outline makes to the book: moving, removing and adding blocks, showing and hiding
// sections, and replacing a heading's or text's words. Each answers the same book when nothing
// changes, so that the edit records no undo step.
import { docTexts, type DocBlock, type DocModel, type DocSection } from '../../../../book';
import { newId } from '../../../../book';

export type AddKind = 'heading' | 'blank' | 'text';

const mapSection = (doc: DocModel, sectionId: string, fn: (s: DocSection) => DocSection): DocModel => {
  let changed = false;
  const sections = doc.sections.map((s) => {
    if (s.id !== sectionId) return s;
    const next = fn(s);
    changed ||= next !== s;
    return next;
  });
  return changed ? { ...doc, sections } : doc;
};

export const sectionOfBlock = (doc: DocModel, blockId: string | null): DocSection | undefined =>
  blockId ? doc.sections.find((s) => s.blocks.some((b) => b.id === blockId)) : undefined;

/** Swaps a block with its neighbour in the same section; nothing at the ends. */
export function moveBlock(doc: DocModel, blockId: string, dir: -1 | 1): DocModel {
  const section = sectionOfBlock(doc, blockId);
  if (!section) return doc;
  return mapSection(doc, section.id, (s) => {
    const i = s.blocks.findIndex((b) => b.id === blockId);
    const j = i + dir;
    if (j < 0 || j >= s.blocks.length) return s;
    const blocks = [...s.blocks];
    [blocks[i], blocks[j]] = [blocks[j], blocks[i]];
    return { ...s, blocks };
  });
}

export function removeBlock(doc: DocModel, blockId: string): DocModel {
  const section = sectionOfBlock(doc, blockId);
  if (!section) return doc;
  return mapSection(doc, section.id, (s) => ({ ...s, blocks: s.blocks.filter((b) => b.id !== blockId) }));
}

const setExport = (s: DocSection, on: boolean): DocSection => {
  if (on === (s.exportEnabled !== false)) return s;
  const next = { ...s };
  if (on) delete next.exportEnabled;
  else next.exportEnabled = false;
  return next;
};

/** Flips whether a section is exported. */
export const toggleSection = (doc: DocModel, sectionId: string): DocModel =>
  mapSection(doc, sectionId, (s) => setExport(s, s.exportEnabled === false));

/** When every section is left out all are included, else all are left out. */
export function toggleAllSections(doc: DocModel): DocModel {
  const allOff = doc.sections.every((s) => s.exportEnabled === false);
  let changed = false;
  const sections = doc.sections.map((s) => {
    const next = setExport(s, allOff);
    changed ||= next !== s;
    return next;
  });
  return changed ? { ...doc, sections } : doc;
}

/** Puts a block after `afterId` in the section (at its end when that block is not there). */
function insertInto(doc: DocModel, sectionId: string, afterId: string | null, block: DocBlock): DocModel {
  return mapSection(doc, sectionId, (s) => {
    const i = afterId ? s.blocks.findIndex((b) => b.id === afterId) : -1;
    const blocks = [...s.blocks];
    blocks.splice(i >= 0 ? i + 1 : blocks.length, 0, block);
    return { ...s, blocks };
  });
}

export function newBlock(kind: AddKind, section: DocSection, language: string): DocBlock {
  const id = newId('b');
  const texts = docTexts(language);
  if (kind === 'heading') {
    const hasLevel1 = section.blocks.some((b) => b.kind === 'heading' && b.level === 1);
    return { id, kind: 'heading', text: texts.newHeading, level: hasLevel1 ? 2 : 1, inToc: true };
  }
  if (kind === 'text') return { id, kind: 'text', text: texts.newText, align: 'left', indentFirst: true };
  return { id, kind: 'blank', pages: 1, note: '' };
}

export interface AddTarget {
  sectionId: string | null;
  blockId: string | null;
}

/**
 * Adds a block of the menu: into the selected section, else the section of the selected block,
 * else the first section; after the selected block when it is in that section, else at the end.
 */
export function addBlock(
  doc: DocModel,
  kind: AddKind,
  target: AddTarget,
  language: string,
): { doc: DocModel; id: string } {
  const section =
    doc.sections.find((s) => s.id === target.sectionId) ?? sectionOfBlock(doc, target.blockId) ?? doc.sections[0];
  const block = newBlock(kind, section, language);
  return { doc: insertInto(doc, section.id, target.blockId, block), id: block.id };
}

/** A blank page after the selected block of the section (else at its end). */
export function addBlankTo(doc: DocModel, sectionId: string, selectedBlockId: string | null, language: string) {
  const section = doc.sections.find((s) => s.id === sectionId);
  if (!section) return { doc, id: '' };
  const block = newBlock('blank', section, language);
  return { doc: insertInto(doc, sectionId, selectedBlockId, block), id: block.id };
}

/** Replaces the words of a heading or text block. */
export function setBlockText(doc: DocModel, blockId: string, text: string): DocModel {
  const section = sectionOfBlock(doc, blockId);
  const block = section?.blocks.find((b) => b.id === blockId);
  if (!section || !block || (block.kind !== 'heading' && block.kind !== 'text') || block.text === text) return doc;
  return mapSection(doc, section.id, (s) => ({
    ...s,
    blocks: s.blocks.map((b) => (b === block ? { ...block, text } : b)),
  }));
}
