// The text printed with a shot's picture in every writer: its name, then its caption (when it has
// one) after an ideographic blank. Grid cells and featured pages print the same text.
export interface CaptionSources {
  names: Readonly<Record<number, string>>;
  captions: Readonly<Record<number, string>>;
}

export function shotCaption(ctx: CaptionSources, shotId: number): string {
  const name = ctx.names[shotId] ?? `#${shotId}`;
  const caption = ctx.captions[shotId]?.trim();
  return caption ? `${name}\u3000${caption}` : name;
}
