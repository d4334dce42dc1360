// Time stamps for the interface and for file names.
export type StampStyle = 'date' | 'time' | 'datetime' | 'datetimeSec' | 'timeline';

interface Parts {
  year: number;
  month: number;
  day: number;
  hour: number;
  minute: number;
  second: number;
}

const pad2 = (n: number) => String(n).padStart(2, '0');

function localParts(d: Date): Parts {
  return {
    year: d.getFullYear(), month: d.getMonth() + 1, day: d.getDate(),
    hour: d.getHours(), minute: d.getMinutes(), second: d.getSeconds(),
  };
}

const zoneFormats = new Map<string, Intl.DateTimeFormat>();

function zoneParts(d: Date, timeZone: string): Parts {
  let f = zoneFormats.get(timeZone);
  if (!f) {
    f = new Intl.DateTimeFormat('en-US', {
      timeZone, hourCycle: 'h23', year: 'numeric', month: '2-digit', day: '2-digit',
      hour: '2-digit', minute: '2-digit', second: '2-digit',
    });
    zoneFormats.set(timeZone, f);
  }
  const got: Record<string, number> = {};
  for (const p of f.formatToParts(d)) if (p.type !== 'literal') got[p.type] = Number(p.value);
  const n = (k: string) => (Number.isFinite(got[k]) ? got[k] : 0);
  return { year: n('year'), month: n('month'), day: n('day'), hour: n('hour') % 24, minute: n('minute'), second: n('second') };
}

/** A time stamp in milliseconds as text; "—" for anything that is not a finite number above 0. */
export function formatStamp(ms: unknown, timeZone?: string, style: StampStyle = 'datetime', now: Date = new Date()): string {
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

/** "YYYYMMDD_HHMMSS" in UTC, for file names. */
export function fileNameStamp(ms: number = Date.now()): string {
  const d = new Date(ms);
  const date = `${d.getUTCFullYear()}${pad2(d.getUTCMonth() + 1)}${pad2(d.getUTCDate())}`;
  return `${date}_${pad2(d.getUTCHours())}${pad2(d.getUTCMinutes())}${pad2(d.getUTCSeconds())}`;
}
