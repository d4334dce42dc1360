// Layout contexts, books and page readers shared by the pagination tests.
import { normalizeDocModel } from '../model/normalize';
import type { DocModel } from '../model/types';
import type { DocLayout, LayoutContext, LayoutNote, LayoutPage, TextItem } from './types';
export function context(over: Partial<LayoutContext> = {}): LayoutContext {
  const images: Record<number, { w: number; h: number; src: string }> = {};
  for (let id = 1; id <= 40; id += 1) images[id] = { w: 1600, h: 1200, src: `img-${id}.jpg` };
  const names: Record<number, string> = {};
  for (let id = 1; id <= 40; id += 1) names[id] = `shot-${id}`;
  return {
    images,
    captions: {},
    names,
    notes: [],
    focus: {},
    annotations: {},
    videos: [],
    images2: [],
    language: 'zh-CN',
    dateFormat: 'YYYY-MM-DD',
    ...over,
  };
}

export const book = (
  sections: unknown[],
  options: Record<string, unknown> = {},
  page: Record<string, unknown> = {},
): DocModel =>
  normalizeDocModel({ v: 2, options, page: { header: { text: '证据册' }, ...page }, sections }) as DocModel;

export const refs = (n: number, from = 1) => Array.from({ length: n }, (_, i) => ({ shotId: from + i }));
export const texts = (page: LayoutPage, blockId?: string) =>
  page.items
    .filter((i): i is TextItem => i.kind === 'text' && (blockId === undefined || i.blockId === blockId))
    .map((i) => i.text);
export const imagesOn = (page: LayoutPage) => page.items.filter((i) => i.kind === 'image').length;
export const footerOf = (layout: DocLayout, index: number) => texts(layout.pages[index], '__footer')[0];

export const FRONT = {
  key: 'front',
  blocks: [
    { id: 'cover', kind: 'cover', title: '证据材料', subtitle: '测试案件' },
    { id: 'toc', kind: 'toc' },
    { id: 'src', kind: 'source', title: '检材清单' },
    { id: 'notes', kind: 'notesIndex', title: '备注索引' },
  ],
};
export const evidenceNote = (shotId: number, body: string): LayoutNote => ({
  shotId,
  shotName: `shot-${shotId}`,
  kind: 'note',
  purpose: 'evidence',
  body,
});
