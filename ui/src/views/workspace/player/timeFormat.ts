// Time texts of the player.

const two = (n: number) => String(n).padStart(2, '0');

/** minutes:seconds.hundredths, minutes unbounded (seek-bar hover). */
export function seekTime(secs: number): string {
  const hundredths = Math.floor(Math.max(0, secs) * 100 + 1e-6);
  const m = Math.floor(hundredths / 6000);
  const s = Math.floor((hundredths % 6000) / 100);
  return `${m}:${two(s)}.${two(hundredths % 100)}`;
}

/** hours:minutes:seconds.tenths (frame line, shot marks). */
export function clockTime(secs: number): string {
  const tenths = Math.floor(Math.max(0, secs) * 10 + 1e-6);
  const h = Math.floor(tenths / 36000);
  const m = Math.floor((tenths % 36000) / 600);
  const s = Math.floor((tenths % 600) / 10);
  return `${h}:${two(m)}:${two(s)}.${tenths % 10}`;
}

/** The remaining time of a preparation as a dictionary key and its parameters. */
export function remainText(secs: number): { key: 'player.remain.mins' | 'player.remain.secs'; params: Record<string, string> } {
  const r = Math.max(0, Math.round(secs));
  if (r >= 60) return { key: 'player.remain.mins', params: { mins: String(Math.floor(r / 60)), secs: String(r % 60) } };
  return { key: 'player.remain.secs', params: { secs: String(r) } };
}
