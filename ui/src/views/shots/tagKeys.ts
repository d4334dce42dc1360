// The key label shown on a tag chip: its shortcut when it has one, else 1-9 for the first nine tags
// of the list, then the letters a-z in turn.

export function tagKeyLabel(tag: { shortcut?: number | null }, index: number): string {
  if (tag.shortcut && tag.shortcut > 0) return String(tag.shortcut);
  if (index < 9) return String(index + 1);
  return String.fromCharCode(97 + ((index - 9) % 26));
}
