// The outline row of a block: the key of its kind label, a short summary, and whether the block
// produces nothing (a kind switched off in the structure, a notes index without evidence notes).
import {
  effectiveGrid,
  localizedTitle,
  type DocBlock,
  type DocModel,
  type ImageInfo,
  type LayoutNote,
  type PageStyle,
} from '../../../../book';
import { t } from '../../../../i18n/translate';

export const KIND_LABEL: Record<DocBlock['kind'], string> = {
  heading: 'doc.blk.heading',
  text: 'doc.blk.text',
  grid: 'doc.blk.grid',
  cover: 'doc.blk.cover',
  toc: 'doc.blk.toc',
  source: 'doc.blk.source',
  blank: 'doc.blk.blank',
  notesIndex: 'doc.blk.index',
  feature: 'doc.blk.feature',
  pageSetup: 'doc.blk.setup',
  divider: 'doc.blk.divider',
};

export interface SummaryContext {
  doc: DocModel;
  page: PageStyle;
  images: Readonly<Record<number, ImageInfo>>;
  language: string;
}

export function blockSummary(block: DocBlock, c: SummaryContext): string {
  switch (block.kind) {
    case 'heading':
      return block.text.trim() || '—';
    case 'text':
      return [...block.text].slice(0, 18).join('');
    case 'grid': {
      const g = effectiveGrid(block, c.page, c.doc.options.orientationLayout, (id) => c.images[id]);
      return `${g.cols}×${g.rows} · ${block.shotRefs.length}`;
    }
    case 'cover':
    case 'toc':
    case 'source':
    case 'notesIndex':
      return localizedTitle(block.kind, block.kind === 'cover' ? block.title : block.title, c.language);
    case 'blank':
      return t('doc.bt.blank');
    case 'feature':
      return `${localizedTitle('feature', block.title, c.language)} · ${block.refs.length}`;
    case 'pageSetup': {
      const size = block.setup.size ?? t('doc.label.inherit');
      return block.setup.landscape ? `${size} ${t('doc.label.landscape')}` : size;
    }
    case 'divider':
      return t(block.style === 'page' ? 'doc.bt.dividerPage' : 'doc.bt.dividerLine');
  }
}

const STRUCTURE_KINDS = ['cover', 'toc', 'source', 'notesIndex'] as const;

/** Whether the block produces nothing in the layout. */
export function blockInactive(block: DocBlock, doc: DocModel, notes: readonly LayoutNote[]): boolean {
  const kind = block.kind as (typeof STRUCTURE_KINDS)[number];
  if (STRUCTURE_KINDS.includes(kind) && !doc.options.structure[kind]) return true;
  if (block.kind === 'notesIndex') return !notes.some((n) => n.kind === 'note' && n.purpose === 'evidence');
  return false;
}
