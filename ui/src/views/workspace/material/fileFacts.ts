// Facts of source files read through the core: the probe's metadata in the form the case store
// keeps, and the files' creation times.
import { api } from '../../../api/commands';
import type { FileMeta } from '../../../stores/caseStore';

const num = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);
const text = (v: unknown): string => (typeof v === 'string' ? v : '');

/** The probe's answer as file metadata (with the embedded location when asked for). */
export function metaOfProbe(reply: unknown, withLocation = false): FileMeta {
  const r = (reply ?? {}) as Record<string, unknown>;
  const meta: FileMeta = {
    creationTime: text(r.creationTime),
    modifiedMs: num(r.modifiedMs),
    sizeBytes: num(r.sizeBytes),
    duration: num(r.duration),
    bitrate: num(r.bitrate),
    width: num(r.width),
    height: num(r.height),
    codec: text(r.codec),
    audioChannels: num(r.audioChannels),
  };
  if (withLocation) meta.embeddedLocation = text(r.embeddedLocation);
  return meta;
}

/** The probed metadata of a file, or null when the probe fails. */
export async function probeFile(path: string, withLocation = false): Promise<FileMeta | null> {
  try {
    return metaOfProbe(await api.videoMeta(path, null), withLocation);
  } catch {
    return null;
  }
}

export interface FileTimes {
  createdMs: number | null;
  modifiedMs: number | null;
}

/** The creation and modification times of files; a failure answers an empty map. */
export async function readFileTimes(paths: string[]): Promise<Record<string, FileTimes>> {
  if (paths.length === 0) return {};
  try {
    const reply = (await api.fileTimes(paths)) as Record<string, { createdMs?: unknown; modifiedMs?: unknown }> | null;
    const out: Record<string, FileTimes> = {};
    for (const [p, v] of Object.entries(reply ?? {})) out[p] = { createdMs: num(v?.createdMs), modifiedMs: num(v?.modifiedMs) };
    return out;
  } catch {
    return {};
  }
}

/** Whether each path exists, asked in groups of 50. */
export async function missingPaths(paths: string[]): Promise<Set<string>> {
  const missing = new Set<string>();
  for (let i = 0; i < paths.length; i += 50) {
    const group = paths.slice(i, i + 50);
    const found = await Promise.all(group.map((p) => api.fileExists(p).then((v) => v === true, () => true)));
    group.forEach((p, j) => !found[j] && missing.add(p));
  }
  return missing;
}
