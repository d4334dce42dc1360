// Pure rules of the viewer window: which shot to show, the order of the shots, where a shot's
// image lies, and the zoom and pan arithmetic.
import type { CommandReplies } from '../../api/generated/commands.gen';
import type { Shot } from '../../api/records';
import { isPlainObject } from '../../platform/localStore';
import { toSlashes } from '../../stores/casePaths';

export interface ViewerTarget {
  projectId: string;
  shotId: number;
}

/**
 * The target from the first source that has each part: the page address, the stored key
 * (`qorvex.viewer.target`, JSON), then the core's `viewer_target` answer.
 */
export function resolveTarget(
  query: { project?: string | null; shot?: number },
  stored: unknown,
  core: CommandReplies['viewer_target'],
): ViewerTarget {
  const key = isPlainObject(stored) ? stored : {};
  const pair = core ?? [];
  const projectId =
    [query.project, key.projectId, pair[0]].find((v): v is string => typeof v === 'string' && v !== '') ?? '';
  const shotId =
    [query.shot, key.shotId, pair[1]].find(
      (v): v is number => typeof v === 'number' && Number.isFinite(v) && v !== 0,
    ) ?? 0;
  return { projectId, shotId };
}

/**
 * The shot record handed over with the stored key, when it is the target's: the viewer shows it
 * while the material's list is read. Null when the key holds none or another shot.
 */
export function handedShot(stored: unknown, target: ViewerTarget): Shot | null {
  if (!isPlainObject(stored) || stored.projectId !== target.projectId || !isPlainObject(stored.shot)) return null;
  const shot = stored.shot as Partial<Shot>;
  const valid = shot.id === target.shotId && typeof shot.relPath === 'string' && typeof shot.name === 'string';
  return valid ? (shot as Shot) : null;
}

/** Shots by time (a missing time counts as 0), ties by id. */
export function sortShots(shots: Shot[]): Shot[] {
  const t = (s: Shot) => (s.timeSecs !== null && Number.isFinite(s.timeSecs) ? s.timeSecs : 0);
  return [...shots].sort((a, b) => t(a) - t(b) || a.id - b.id);
}

/**
 * The image path of a shot: a drive-letter, UNC or "/" path is used as it is; anything else is
 * joined to the case folder.
 */
export function shotImagePath(relPath: string, caseDir: string): string {
  const p = toSlashes(relPath);
  if (/^[A-Za-z]:/.test(p) || p.startsWith('/')) return p;
  const dir = caseDir.replace(/\/+$/, '');
  return dir ? `${dir}/${p}` : p;
}

export const ZOOM_MIN = 0.5;
export const ZOOM_MAX = 10;
const round3 = (z: number) => Math.round(z * 1000) / 1000;

export const clampZoom = (z: number) => round3(Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, z)));

export interface Pan {
  x: number;
  y: number;
}

/**
 * Zooms by `factor` about a point of the stage (relative to the stage centre), so that the image
 * point under it stays put. Null when the limit leaves the zoom unchanged.
 */
export function zoomAbout(zoom: number, pan: Pan, factor: number, at: Pan): { zoom: number; pan: Pan } | null {
  const next = Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, zoom * factor));
  if (next === zoom) return null;
  const k = next / zoom;
  return { zoom: next, pan: { x: at.x - (at.x - pan.x) * k, y: at.y - (at.y - pan.y) * k } };
}

/** Time of a shot's source as seconds with two decimals; "—" without one. */
export const secondsText = (v: number | null | undefined, digits = 2) =>
  v !== null && v !== undefined && Number.isFinite(v) ? `${v.toFixed(digits)}s` : '—';
