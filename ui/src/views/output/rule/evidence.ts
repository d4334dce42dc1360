// The evidence list in front of a rule export's pictures: which source files are hashed again
// (those a shot was taken from), the entries handed to the document builders, and the line that
// names the case.
import type { CaseInfo } from '../../../api/records';
import { EVIDENCE_SIZE, formatBytes } from '../../../format/bytes';
import { formatDuration, type DurationStyle } from '../../../format/time';
import type { VideoView } from '../../../stores/caseStore';
import { lastComponent, stemOf } from '../../../stores/casePaths';
import type { EvidenceEntry } from '../../../workers/types';
import { filesOfVideo } from './shotOrder';

/** Minutes and seconds ("5:03"), hours first from one hour on ("1:02:03"); "—" when unknown. */
const EVIDENCE_DURATION: DurationStyle = {
  fraction: 0,
  rounding: 'nearest',
  hours: 'ifAny',
  padMinutes: false,
  unknown: '—',
};

export const evidenceSize = (bytes: number | null | undefined): string => formatBytes(bytes, EVIDENCE_SIZE);
export const evidenceDuration = (secs: number | null | undefined): string => formatDuration(secs, EVIDENCE_DURATION);

/** The source files whose name without extension is the source part of a shot name (before "@"). */
export function filesToHash(shotNames: readonly string[], videos: readonly VideoView[]): string[] {
  const bases = new Set(shotNames.map((n) => stemOf(n.split('@')[0] ?? '').trim()));
  const out: string[] = [];
  for (const v of videos) {
    for (const f of filesOfVideo(v)) if (bases.has(stemOf(lastComponent(f))) && !out.includes(f)) out.push(f);
  }
  return out;
}

/** One entry per video: its trimmed name (else its file's name) and its files with the stored facts. */
export function evidenceEntries(videos: readonly VideoView[]): EvidenceEntry[] {
  return videos.map((v) => ({
    name: v.name.trim() || lastComponent(v.path),
    files: filesOfVideo(v).map((f) => {
      const meta = v.filesMeta[f] ?? {};
      return {
        fileName: lastComponent(f),
        size: evidenceSize(meta.sizeBytes),
        duration: evidenceDuration(meta.duration),
        hash: meta.hash ?? '',
        noHash: !meta.hash,
      };
    }),
  }));
}

const SOURCE_FIELDS: Array<[string, string]> = [
  ['caseNumber', '案号：'],
  ['caseNumber2', '二审案号：'],
  ['lawFirm', '律所：'],
  ['lawyer', '律师：'],
];

/** The case's numbers, law firm and lawyer, each only when set, joined by an ideographic space. */
export function evidenceSource(info: CaseInfo | null): string {
  if (!info) return '';
  return SOURCE_FIELDS.map(([key, label]) => {
    const v = info[key];
    return typeof v === 'string' && v.trim() ? label + v.trim() : '';
  })
    .filter(Boolean)
    .join('\u3000');
}
