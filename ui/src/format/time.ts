// Times as text: moments (local time or a named zone) and lengths of time. Every date, clock or
// duration the page writes goes through `formatStamp`, `formatDuration` or `formatDatePattern`.

/** A number in at least two digits ("07"). */
export const pad2 = (n: number): string => String(n).padStart(2, '0');

export type StampStyle = 'date' | 'time' | 'clock' | 'datetime' | 'datetimeSec' | 'timeline';

interface Parts {
  year: number;
  month: number;
  day: number;
  hour: number;
  minute: number;
  second: number;
}

function localParts(d: Date): Parts {
  return {
    year: d.getFullYear(),
    month: d.getMonth() + 1,
    day: d.getDate(),
    hour: d.getHours(),
    minute: d.getMinutes(),
    second: d.getSeconds(),
  };
}

const zoneFormats = new Map<string, Intl.DateTimeFormat>();

function zoneParts(d: Date, timeZone: string): Parts {
  let f = zoneFormats.get(timeZone);
  if (!f) {
    f = new Intl.DateTimeFormat('en-US', {
      timeZone,
      hourCycle: 'h23',
      year: 'numeric',
      month: '2-digit',
      day: '2-digit',
      hour: '2-digit',
      minute: '2-digit',
      second: '2-digit',
    });
    zoneFormats.set(timeZone, f);
  }
  const got: Record<string, number> = {};
  for (const p of f.formatToParts(d)) if (p.type !== 'literal') got[p.type] = Number(p.value);
  const n = (k: string) => (Number.isFinite(got[k]) ? got[k] : 0);
  return {
    year: n('year'),
    month: n('month'),
    day: n('day'),
    hour: n('hour') % 24,
    minute: n('minute'),
    second: n('second'),
  };
}

/**
 * A moment in milliseconds as text, in local time or the named zone: "YYYY-MM-DD" (date), "HH:MM"
 * (time), "HH:MM:SS" (clock), "YYYY-MM-DD HH:MM" (datetime), "YYYY-MM-DD HH:MM:SS" (datetimeSec), or
 * the latter without the year within the current year (timeline). "—" for anything that is not a
 * finite number above 0.
 */
export function formatStamp(
  ms: unknown,
  timeZone?: string,
  style: StampStyle = 'datetime',
  now: Date = new Date(),
): string {
  if (typeof ms !== 'number' || !Number.isFinite(ms) || ms <= 0) return '—';
  const p = timeZone ? zoneParts(new Date(ms), timeZone) : localParts(new Date(ms));
  const date = `${p.year}-${pad2(p.month)}-${pad2(p.day)}`;
  const hm = `${pad2(p.hour)}:${pad2(p.minute)}`;
  const hms = `${hm}:${pad2(p.second)}`;
  switch (style) {
    case 'date':
      return date;
    case 'time':
      return hm;
    case 'clock':
      return hms;
    case 'datetimeSec':
      return `${date} ${hms}`;
    case 'timeline': {
      const thisYear = timeZone ? zoneParts(now, timeZone).year : now.getFullYear();
      return p.year === thisYear ? `${pad2(p.month)}-${pad2(p.day)} ${hms}` : `${date} ${hms}`;
    }
    default:
      return `${date} ${hm}`;
  }
}

/** "YYYYMMDD_HHMMSS" for file names, in UTC unless the local clock is asked for. */
export function fileNameStamp(ms: number = Date.now(), clock: 'utc' | 'local' = 'utc'): string {
  const d = new Date(ms);
  const p =
    clock === 'local'
      ? localParts(d)
      : {
          year: d.getUTCFullYear(),
          month: d.getUTCMonth() + 1,
          day: d.getUTCDate(),
          hour: d.getUTCHours(),
          minute: d.getUTCMinutes(),
          second: d.getUTCSeconds(),
        };
  return `${p.year}${pad2(p.month)}${pad2(p.day)}_${pad2(p.hour)}${pad2(p.minute)}${pad2(p.second)}`;
}

/** Replaces YYYY, then MM, then DD with the local date's fields; an empty pattern is YYYY-MM-DD. */
export function formatDatePattern(pattern: string, date: Date = new Date()): string {
  return (pattern || 'YYYY-MM-DD')
    .replaceAll('YYYY', String(date.getFullYear()).padStart(4, '0'))
    .replaceAll('MM', pad2(date.getMonth() + 1))
    .replaceAll('DD', pad2(date.getDate()));
}

export interface DurationStyle {
  /** Digits after the seconds: none, tenths or hundredths. */
  fraction: 0 | 1 | 2;
  /** `nearest` rounds to the last digit shown, `down` drops what lies below it. */
  rounding: 'nearest' | 'down';
  /**
   * Hours: always in two digits (`padded`), always as they are (`plain`), only when there are any
   * (`ifAny`), or never, the minutes counting on past 59 (`none`).
   */
  hours: 'padded' | 'plain' | 'ifAny' | 'none';
  /** Minutes in two digits also when no hours lead them (after hours they always are). */
  padMinutes: boolean;
  /** The text for a length that is not a finite number. */
  unknown: string;
  /** Negative lengths read as unknown instead of as zero. */
  negativeUnknown?: boolean;
}

/** A length of time in seconds as text in a style. */
export function formatDuration(secs: number | null | undefined, style: DurationStyle): string {
  if (typeof secs !== 'number' || !Number.isFinite(secs) || (secs < 0 && style.negativeUnknown)) return style.unknown;
  const scale = 10 ** style.fraction;
  const scaled = Math.max(0, secs) * scale;
  // Scaling can land a hair below a whole step (0.29 * 100), which dropping would lose.
  const steps =
    style.rounding === 'nearest' ? Math.round(scaled) : Math.floor(style.fraction > 0 ? scaled + 1e-6 : scaled);
  const fraction = steps % scale;
  const whole = (steps - fraction) / scale;
  const s = whole % 60;
  const tail = `${pad2(s)}${style.fraction > 0 ? `.${String(fraction).padStart(style.fraction, '0')}` : ''}`;
  if (style.hours === 'none' || (style.hours === 'ifAny' && whole < 3600)) {
    const m = Math.floor(whole / 60);
    return `${style.padMinutes ? pad2(m) : m}:${tail}`;
  }
  const h = Math.floor(whole / 3600);
  const m = Math.floor((whole % 3600) / 60);
  return `${style.hours === 'padded' ? pad2(h) : h}:${pad2(m)}:${tail}`;
}

/** Hours, minutes and seconds in two digits each ("01:02:03"); empty when unknown. */
export const HMS: DurationStyle = {
  fraction: 0,
  rounding: 'down',
  hours: 'padded',
  padMinutes: true,
  unknown: '',
  negativeUnknown: true,
};

/** A video's length to the nearest second: "59:59", "1:00:00". */
export const LENGTH: DurationStyle = {
  fraction: 0,
  rounding: 'nearest',
  hours: 'ifAny',
  padMinutes: true,
  unknown: '',
};

/** A moment in a video as minutes and seconds with hundredths, rounded: "01:00.00"; "—" when unknown. */
export const SHOT_TIME: DurationStyle = {
  fraction: 2,
  rounding: 'nearest',
  hours: 'none',
  padMinutes: true,
  unknown: '—',
};

/** The seek bar's hover: minutes counting on, seconds and hundredths: "62:05.99". */
export const SEEK_TIME: DurationStyle = {
  fraction: 2,
  rounding: 'down',
  hours: 'none',
  padMinutes: false,
  unknown: '',
};

/** The player's clock: hours, minutes, seconds and tenths: "1:02:05.9". */
export const CLOCK_TIME: DurationStyle = {
  fraction: 1,
  rounding: 'down',
  hours: 'plain',
  padMinutes: true,
  unknown: '',
};
