// The remaining time of a preparation, as the player words it.

/** The remaining time of a preparation as a dictionary key and its parameters. */
export function remainText(secs: number): {
  key: 'player.remain.mins' | 'player.remain.secs';
  params: Record<string, string>;
} {
  const r = Math.max(0, Math.round(secs));
  if (r >= 60) return { key: 'player.remain.mins', params: { mins: String(Math.floor(r / 60)), secs: String(r % 60) } };
  return { key: 'player.remain.secs', params: { secs: String(r) } };
}
