// What saving a note slot does: the text is trimmed; an empty text deletes the purpose's note (when
// there is one), a text equal to the stored body does nothing, anything else is written.

export type NoteSave =
  { kind: 'nothing' } | { kind: 'delete'; noteId: number } | { kind: 'upsert'; id: number | undefined; body: string };

export function noteSaveAction(text: string, existing: { id: number; body: string } | undefined): NoteSave {
  const body = text.trim();
  if (!body) return existing ? { kind: 'delete', noteId: existing.id } : { kind: 'nothing' };
  if (existing && existing.body === body) return { kind: 'nothing' };
  return { kind: 'upsert', id: existing?.id, body };
}
