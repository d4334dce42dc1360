// How a tag looks (colour and glyph shape) and the page's checks of tag names.

export const TAG_PALETTE = [
  '#0072B2',
  '#D55E00',
  '#009E73',
  '#CC79A7',
  '#E69F00',
  '#56B4E9',
  '#B79F00',
  '#8B5A2B',
  '#5D3A9B',
  '#6B7280',
] as const;
export const TAG_GLYPHS = ['circle', 'square', 'triangle', 'diamond', 'chevron', 'hexagon', 'ring', 'plus'] as const;
export type TagGlyph = (typeof TAG_GLYPHS)[number];

const slot = (id: number, size: number) => (Math.max(1, Math.trunc(id) || 1) - 1) % size;

export function tagColor(tag: { id: number; color?: string }): string {
  if (tag.color && /^#[0-9a-fA-F]{6}$/.test(tag.color)) return tag.color;
  return TAG_PALETTE[slot(tag.id, TAG_PALETTE.length)];
}

export function tagGlyph(tag: { id: number }): TagGlyph {
  return TAG_GLYPHS[slot(tag.id, TAG_GLYPHS.length)];
}

/** The first palette colour no tag uses (case-insensitive), else the next one round the palette. */
export function nextTagColor(tags: ReadonlyArray<{ color?: string }>): string {
  const used = new Set(tags.map((t) => (t.color ?? '').toLowerCase()));
  return TAG_PALETTE.find((c) => !used.has(c.toLowerCase())) ?? TAG_PALETTE[tags.length % TAG_PALETTE.length];
}

const CJK = /[\u3400-\u4DBF\u4E00-\u9FFF\uF900-\uFAFF]/gu;

/** The translation key of the first broken name rule, or null when the names are acceptable. */
export function tagNameProblem(name: string, nameLong = ''): string | null {
  const short = name.trim();
  if (!short) return 'tag.dlg.name.empty';
  if ((short.match(CJK) ?? []).length > 6) return 'tag.dlg.name.cjk';
  if ([...short].length > 16) return 'tag.dlg.name.len';
  if ([...nameLong].length > 48) return 'tag.dlg.long.len';
  return null;
}
