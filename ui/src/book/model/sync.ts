// Keeping a book in step with the project's shots: featured shots gather in one feature block
// per section, category chapters hold exactly their tag's shots, and image refs follow the
// book's image order. Each operation answers the same book when nothing changes.
import { newId } from './ids';
import { refOf, sortRefs, type BookShot, type TagsOfShot } from './shots';
import type { DocBlock, DocModel, DocSection, FeatureBlock, ShotRef } from './types';

/** The legacy heading that used to introduce featured images. */
const FEATURE_TITLE = '重点图';

const sameJson = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

function withSections(doc: DocModel, sections: DocSection[]): DocModel {
  return sameJson(sections, doc.sections) ? doc : { ...doc, sections };
}

const featureBlocksOf = (section: DocSection) => section.blocks.filter((b): b is FeatureBlock => b.kind === 'feature');

/** Every shot id that some feature block of the book shows. */
function placedFeatured(doc: DocModel): Set<number> {
  return new Set(doc.sections.flatMap((s) => featureBlocksOf(s).flatMap((b) => b.refs.map((r) => r.shotId))));
}

function featureBlock(
  id: string,
  title: string,
  refs: ShotRef[],
  showMeta: boolean,
  showPurpose: boolean,
): FeatureBlock {
  return { id, kind: 'feature', title, refs, breakBefore: false, showMeta, showPurpose };
}

function syncSectionFeatured(section: DocSection, featured: ReadonlySet<number>, doc: DocModel): DocSection {
  const first = featureBlocksOf(section)[0];
  const kept: ShotRef[] = first ? first.refs.filter((r) => featured.has(r.shotId)) : [];
  const blocks: DocBlock[] = [];
  // Where the section's first feature block stands: the user may have moved it anywhere.
  let at = -1;
  for (const block of section.blocks) {
    if (block.kind === 'feature') {
      if (block === first) at = blocks.length;
      continue;
    }
    if (block.kind === 'heading' && block.text === FEATURE_TITLE) continue;
    if (block.kind === 'grid' && block.shotRefs.some((r) => featured.has(r.shotId))) {
      for (const ref of block.shotRefs) {
        if (featured.has(ref.shotId) && !kept.some((k) => k.shotId === ref.shotId))
          kept.push({ ...ref, featured: true });
      }
      blocks.push({ ...block, shotRefs: block.shotRefs.filter((r) => !featured.has(r.shotId)) });
      continue;
    }
    blocks.push(block);
  }
  if (kept.length > 0) {
    const defaults = doc.options.featureDefaults;
    // An existing block keeps its place, its title and its own display switches; a new one goes last.
    const gathered = featureBlock(
      first?.id ?? newId('b'),
      first?.title.trim() ? first.title : FEATURE_TITLE,
      kept,
      first?.showMeta ?? defaults.showMeta,
      first?.showPurpose ?? defaults.showPurpose,
    );
    blocks.splice(at < 0 ? blocks.length : at, 0, gathered);
  }
  return { ...section, blocks };
}

/**
 * Gathers the featured shots of each section into one feature block (taking them out of its
 * grids): the section's first feature block where it stands, else a new one at the section's end;
 * featured shots placed nowhere get a section of their own at the end.
 */
export function syncFeatured(
  doc: DocModel,
  featuredIds: Iterable<number>,
  refFor: (shotId: number) => ShotRef,
): DocModel {
  const ordered = [...new Set(featuredIds)];
  const featured = new Set(ordered);
  const sections = doc.sections.map((s) => syncSectionFeatured(s, featured, doc));
  const placed = placedFeatured({ ...doc, sections });
  const unplaced = ordered.filter((id) => !placed.has(id));
  if (unplaced.length > 0) {
    const { showMeta, showPurpose } = doc.options.featureDefaults;
    sections.push({
      id: newId('s'),
      breakBefore: true,
      blocks: [
        featureBlock(
          newId('b'),
          FEATURE_TITLE,
          unplaced.map((id) => ({ ...refFor(id), featured: true as const })),
          showMeta,
          showPurpose,
        ),
      ],
    });
  }
  return withSections(doc, sections);
}

export function countUnplacedFeatured(doc: DocModel, featuredIds: Iterable<number>): number {
  const placed = placedFeatured(doc);
  return [...new Set(featuredIds)].filter((id) => !placed.has(id)).length;
}

const sortedIds = (refs: ShotRef[]) => refs.map((r) => r.shotId).sort((a, b) => a - b);

/** Every grid of a tag's chapter holds exactly the tag's shots, in the project's order. */
export function syncCategoryGrids(doc: DocModel, shots: BookShot[], tagsOfShot: TagsOfShot): DocModel {
  const sections = doc.sections.map((section) => {
    const match = /^cat:(\d+)$/.exec(section.key ?? '');
    if (!match) return section;
    const tagId = Number(match[1]);
    const own = shots.filter((s) => tagsOfShot.get(s.id)?.includes(tagId));
    const wanted = sortedIds(own.map(refOf));
    const blocks = section.blocks.map((block) => {
      if (block.kind !== 'grid' || sameJson(sortedIds(block.shotRefs), wanted)) return block;
      const existing = new Map(block.shotRefs.map((r) => [r.shotId, r]));
      return { ...block, shotRefs: own.map((s) => existing.get(s.id) ?? refOf(s)) };
    });
    return blocks.some((b, i) => b !== section.blocks[i]) ? { ...section, blocks } : section;
  });
  return withSections(doc, sections);
}

/** The refs of every grid and feature block in the book's image order; unchanged blocks stay the same objects. */
export function resortRefs(doc: DocModel, shots: BookShot[]): DocModel {
  const shotById = new Map(shots.map((s) => [s.id, s]));
  const sort = doc.options.imageSort;
  let changed = false;
  const sections = doc.sections.map((section) => {
    const blocks = section.blocks.map((block) => {
      if (block.kind === 'grid') {
        const shotRefs = sortRefs(block.shotRefs, sort, shotById);
        return shotRefs === block.shotRefs ? block : { ...block, shotRefs };
      }
      if (block.kind === 'feature') {
        const refs = sortRefs(block.refs, sort, shotById);
        return refs === block.refs ? block : { ...block, refs };
      }
      return block;
    });
    if (blocks.every((b, i) => b === section.blocks[i])) return section;
    changed = true;
    return { ...section, blocks };
  });
  return changed ? { ...doc, sections } : doc;
}

/** The combined refresh after the shots changed: category grids, then featured images. */
export function syncWithShots(doc: DocModel, shots: BookShot[], tagsOfShot: TagsOfShot): DocModel {
  const byId = new Map(shots.map((s) => [s.id, s]));
  const refFor = (id: number): ShotRef => ({ shotId: id, fileId: byId.get(id)?.fileId ?? 0 });
  const next = syncFeatured(
    syncCategoryGrids(doc, shots, tagsOfShot),
    shots.filter((s) => s.featured).map((s) => s.id),
    refFor,
  );
  return sameJson(next, doc) ? doc : next;
}
