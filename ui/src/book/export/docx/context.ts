// What the DOCX export of a book is given, and what it works out once before writing: the
// exported sections, the blocks it writes and their bookmarks.
import type { DocModel, DocBlock, DocSection } from '../../model/types';
import type {
  DocLayout,
  FocusTexts,
  ImageSourceRow,
  LayoutContext,
  LayoutNote,
  VideoSourceRow,
} from '../../layout/types';
import type { RenderedImage } from '../renderShotImage';

/** The profile's terms, number style and size unit: the layout's, so that both documents print alike. */
export interface DocxContext extends Pick<LayoutContext, 'terms' | 'numberStyle' | 'sizeUnit'> {
  language: string;
  /** Shot id → its picture rendered for print. */
  images: ReadonlyMap<number, RenderedImage>;
  layout: DocLayout;
  captions: Readonly<Record<number, string>>;
  names: Readonly<Record<number, string>>;
  notes: readonly LayoutNote[];
  focus: Readonly<Record<number, FocusTexts>>;
  videos: readonly VideoSourceRow[];
  images2: readonly ImageSourceRow[];
}

const STRUCTURE_KINDS = ['cover', 'toc', 'source', 'notesIndex'] as const;

/** Whether the export writes a block: its kind is not switched off, and a notes index has notes to list. */
export function writesBlock(book: DocModel, block: DocBlock, hasEvidenceNotes: boolean): boolean {
  const kind = block.kind as (typeof STRUCTURE_KINDS)[number];
  if (STRUCTURE_KINDS.includes(kind) && !book.options.structure[kind]) return false;
  return block.kind !== 'notesIndex' || hasEvidenceNotes;
}

export const exportedSections = (book: DocModel): DocSection[] =>
  book.sections.filter((s) => s.exportEnabled !== false);

/**
 * Bookmarks "toc_1", "toc_2", … in document order: every written heading that is in the contents
 * and not blank, every written exhibit-source and notes-index block with a title.
 */
export function bookmarksOf(book: DocModel, hasEvidenceNotes: boolean): Map<string, string> {
  const names = new Map<string, string>();
  for (const section of exportedSections(book)) {
    for (const block of section.blocks) {
      if (!writesBlock(book, block, hasEvidenceNotes)) continue;
      const marked =
        (block.kind === 'heading' && block.inToc && block.text.trim() !== '') ||
        ((block.kind === 'source' || block.kind === 'notesIndex') && block.title.trim() !== '');
      if (marked) names.set(block.id, `toc_${names.size + 1}`);
    }
  }
  return names;
}
