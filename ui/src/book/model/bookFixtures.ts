// Books and block readers shared by the book model tests.
import { normalizeDocModel } from './normalize';
import type { DocModel, FeatureBlock, GridBlock } from './types';

export const book = (sections: unknown[], options: Record<string, unknown> = {}): DocModel =>
  normalizeDocModel({ v: 2, options, sections }) as DocModel;
export const refFor = (id: number) => ({ shotId: id, fileId: 0 });
export const ids = (refs: { shotId: number }[]) => refs.map((r) => r.shotId);
export const gridOf = (doc: DocModel, s: number) =>
  doc.sections[s].blocks.find((b): b is GridBlock => b.kind === 'grid') as GridBlock;
export const featureOf = (doc: DocModel, s: number) =>
  doc.sections[s].blocks.find((b): b is FeatureBlock => b.kind === 'feature');
