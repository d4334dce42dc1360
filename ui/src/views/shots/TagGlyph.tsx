// A tag's glyph in its colour, drawn in a 12 x 12 box; a hollow dot stands for "no tag".
import type { Tag } from '../../api/records';
import { tagColor, tagGlyph, type TagGlyph as Shape } from '../../stores/tagLook';

const PATHS: Record<Shape, string> = {
  circle: 'M6 1.5a4.5 4.5 0 1 0 0 9a4.5 4.5 0 1 0 0-9z',
  square: 'M2 2h8v8H2z',
  triangle: 'M6 1.5L10.8 10H1.2z',
  diamond: 'M6 1L11 6L6 11L1 6z',
  chevron: 'M1.5 3.5L6 7.5L10.5 3.5V7L6 11L1.5 7z',
  hexagon: 'M3.5 1.7h5L11 6l-2.5 4.3h-5L1 6z',
  ring: 'M6 1.5a4.5 4.5 0 1 0 0 9a4.5 4.5 0 1 0 0-9zm0 2.2a2.3 2.3 0 1 1 0 4.6a2.3 2.3 0 1 1 0-4.6z',
  plus: 'M4.5 1h3v3.5H11v3H7.5V11h-3V7.5H1v-3h3.5z',
};

export function TagGlyph({ tag, size = 12 }: { tag?: Pick<Tag, 'id' | 'color'>; size?: number }) {
  if (!tag) {
    return (
      <svg width={size} height={size} viewBox="0 0 12 12" aria-hidden="true">
        <circle cx="6" cy="6" r="4" fill="none" stroke="currentColor" strokeWidth="1.2" opacity="0.5" />
      </svg>
    );
  }
  return (
    <svg width={size} height={size} viewBox="0 0 12 12" aria-hidden="true">
      <path d={PATHS[tagGlyph(tag)]} fill={tagColor(tag)} fillRule="evenodd" />
    </svg>
  );
}
