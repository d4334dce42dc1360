// Software information from the support service: the latest release and the contact details.
// One fetch at a time (later callers join it); a failed fetch keeps the previous information.
import { supportBase } from '../api/supportService';

export interface ReleaseInfo {
  latest_version_mac?: unknown;
  latest_version_win?: unknown;
  latest_version?: unknown;
  download_url_mac?: unknown;
  download_url_win?: unknown;
  download_url?: unknown;
  release_notes?: unknown;
}

export interface ContactInfo {
  email: string;
  wechat_qr: string;
  website: string;
}

export interface SoftwareInfo {
  version: ReleaseInfo;
  contact: ContactInfo;
}

export const DEFAULT_CONTACT: ContactInfo = {
  email: import.meta.env.VITE_SUPPORT_EMAIL || 'support@vellicor.com',
  wechat_qr: '',
  website: import.meta.env.VITE_SUPPORT_WEBSITE || 'https://www.vellicor.com',
};

export const STALE_AFTER_MS = 5 * 60 * 1000;

let info: SoftwareInfo = { version: {}, contact: DEFAULT_CONTACT };
let fetchedAt = 0;
let inFlight: Promise<SoftwareInfo> | null = null;

const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

function merge(raw: unknown): SoftwareInfo {
  const r = (typeof raw === 'object' && raw !== null ? raw : {}) as {
    version?: ReleaseInfo;
    contact?: Partial<ContactInfo>;
  };
  const contact = r.contact ?? {};
  return {
    version: r.version ?? {},
    contact: {
      email: text(contact.email) || DEFAULT_CONTACT.email,
      wechat_qr: text(contact.wechat_qr) || DEFAULT_CONTACT.wechat_qr,
      website: text(contact.website) || DEFAULT_CONTACT.website,
    },
  };
}

export function softwareInfo(): SoftwareInfo {
  return info;
}

export function isStale(now = Date.now()): boolean {
  return now - fetchedAt > STALE_AFTER_MS;
}

export function fetchSoftwareInfo(): Promise<SoftwareInfo> {
  const base = supportBase();
  if (!base) return Promise.resolve(info);
  if (!inFlight) {
    inFlight = fetch(`${base}/software/info`)
      .then((res) => {
        if (!res.ok) throw new Error(`HTTP ${res.status}`);
        return res.json();
      })
      .then((raw) => {
        info = merge(raw);
        fetchedAt = Date.now();
        return info;
      })
      .catch((e) => {
        console.warn('[software-info] fetch failed', e);
        return info;
      })
      .finally(() => {
        inFlight = null;
      });
  }
  return inFlight;
}

/** The latest version and its download address for this platform (both trimmed, maybe empty). */
export function latestRelease(release: ReleaseInfo, isMac: boolean): { version: string; url: string } {
  const platformFields =
    typeof release.latest_version_mac === 'string' || typeof release.latest_version_win === 'string';
  if (platformFields) {
    return isMac
      ? { version: text(release.latest_version_mac), url: text(release.download_url_mac) }
      : { version: text(release.latest_version_win), url: text(release.download_url_win) };
  }
  return { version: text(release.latest_version), url: text(release.download_url) };
}

/** The newer release for this platform than the running version, or null when there is none. */
export function knownUpdate(
  release: ReleaseInfo,
  running: string,
  isMac: boolean,
): { version: string; url: string; notes: string } | null {
  const latest = latestRelease(release, isMac);
  if (!latest.version || compareVersions(latest.version, running) <= 0) return null;
  return { ...latest, notes: typeof release.release_notes === 'string' ? release.release_notes : '' };
}

/** Compares dotted versions component by component (unreadable or missing components are 0). */
export function compareVersions(a: string, b: string): number {
  const pa = a.split('.');
  const pb = b.split('.');
  for (let i = 0; i < Math.max(pa.length, pb.length); i += 1) {
    const x = Number.parseInt(pa[i] ?? '0', 10) || 0;
    const y = Number.parseInt(pb[i] ?? '0', 10) || 0;
    if (x !== y) return x < y ? -1 : 1;
  }
  return 0;
}
