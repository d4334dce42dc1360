// The glyph of a note type.
import { Paperclip, Phone, SquareCheck, StickyNote, TrendingUp } from 'lucide-react';
import type { NoteType } from './dashboard';

const ICONS: Record<NoteType, typeof Phone> = {
  todo: SquareCheck,
  comm: Phone,
  prog: TrendingUp,
  mat: Paperclip,
  plain: StickyNote,
};

export function NoteTypeIcon({ type, size = 15 }: { type: NoteType; size?: number }) {
  const Icon = ICONS[type];
  return <Icon size={size} aria-hidden="true" />;
}
