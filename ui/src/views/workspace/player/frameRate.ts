// A file's frame rate and its frames. The rate comes from the core's probe: the average rate,
// else the base rate; ffmpeg writes rates to two decimals, so 23.98, 29.97, 59.94 and the like are
// taken as the exact 1000/1001 rates they stand for (frame numbers stay exact over hours). A stream
// whose base rate differs from its average rate has a variable rate.

export interface FileRate {
  fps: number;
  variable: boolean;
}

/** The exact rate a printed rate stands for: n × 1000/1001 when it is within 0.006 of it. */
export function exactRate(printed: number): number {
  if (Number.isInteger(printed)) return printed;
  const whole = Math.round((printed * 1001) / 1000);
  const ntsc = (whole * 1000) / 1001;
  return Math.abs(ntsc - printed) < 0.006 ? ntsc : printed;
}

const positive = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v) && v > 0;

/** The file's rate from a `video_meta` reply, or null when it names none. */
export function fileRateOf(meta: { fps?: number | null; baseFps?: number | null } | null): FileRate | null {
  const avg = positive(meta?.fps) ? exactRate(meta.fps) : null;
  const base = positive(meta?.baseFps) ? exactRate(meta.baseFps) : null;
  const fps = avg ?? base;
  if (fps === null) return null;
  return { fps, variable: avg !== null && base !== null && Math.abs(avg - base) > base * 1e-4 };
}

/** The frame of a constant-rate file that covers element time `t` (noise below 1/10000 frame is the next frame). */
export const frameAt = (t: number, fps: number): number => Math.max(0, Math.floor(t * fps + 1e-4));

/** The start of frame `n`. */
export const frameStartOf = (n: number, fps: number): number => n / fps;

/** The middle of frame `n`: where a seek to that frame lands, clear of rounding at either edge. */
export const frameMiddle = (n: number, fps: number): number => (n + 0.5) / fps;

/** How many frames a file of `duration` seconds holds (at least 1). */
export const frameCount = (duration: number, fps: number): number => Math.max(1, Math.round(duration * fps));
