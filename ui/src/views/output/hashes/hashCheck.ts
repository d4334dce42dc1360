// The SHA-256 re-check before a document prints source hashes: the files are hashed again, fresh
// hashes are compared with the stored ones, files without a stored hash get theirs, and a mismatch
// is put to the user, who cancels the export or goes on with the fresh hashes stored. Both the rule
// export and the book export ask it this way.
import { abortError } from '../../../documents/workers';
import { updateFilesMeta, type VideoView } from '../../../stores/caseStore';
import { lastComponent } from '../../../stores/casePaths';
import { hashFiles } from '../../workspace/material/hashFiles';

/** A file whose fresh hash differs from the stored one. */
export interface HashMismatch {
  path: string;
  fileName: string;
  oldHash: string;
  newHash: string;
}

export interface FreshHash {
  hash: string;
  hashMs: number;
}

const storedHash = (videos: readonly VideoView[], path: string): string =>
  videos.find((v) => path in v.filesMeta)?.filesMeta[path]?.hash ?? '';

/** Fresh hashes against the stored ones: the differing files, and the hashes to store where none was. */
export function compareHashes(
  fresh: Record<string, FreshHash>,
  videos: readonly VideoView[],
): { mismatches: HashMismatch[]; firstHashes: Record<string, FreshHash> } {
  const mismatches: HashMismatch[] = [];
  const firstHashes: Record<string, FreshHash> = {};
  for (const [path, h] of Object.entries(fresh)) {
    const stored = storedHash(videos, path);
    if (!stored) firstHashes[path] = h;
    else if (stored !== h.hash)
      mismatches.push({ path, fileName: lastComponent(path), oldHash: stored, newHash: h.hash });
  }
  return { mismatches, firstHashes };
}

export interface HashRecheck {
  signal: AbortSignal;
  onProgress: (done: number, total: number) => void;
  /** Answers true to go on with the fresh hashes stored. */
  ask: (mismatches: HashMismatch[]) => Promise<boolean>;
}

/**
 * Hashes the files again (missing and unreadable files are skipped) and stores what is new;
 * answers the hashes stored by path, or null when the user cancelled on a mismatch (nothing is
 * stored then). A stop rejects with the abort error.
 */
export async function recheckHashes(
  paths: readonly string[],
  videos: readonly VideoView[],
  run: HashRecheck,
): Promise<Record<string, FreshHash> | null> {
  if (paths.length === 0) return {};
  run.onProgress(0, paths.length);
  const fresh = await hashFiles([...paths], (done, total) => run.onProgress(done, total), run.signal);
  if (run.signal.aborted) throw abortError();
  const { mismatches, firstHashes } = compareHashes(fresh, videos);
  let toStore = firstHashes;
  if (mismatches.length > 0) {
    if (!(await run.ask(mismatches))) return null;
    const now = Date.now();
    toStore = {
      ...firstHashes,
      ...Object.fromEntries(mismatches.map((m) => [m.path, { hash: m.newHash, hashMs: now }])),
    };
  }
  if (Object.keys(toStore).length > 0) await updateFilesMeta(toStore);
  return toStore;
}

/** The mismatch question of a session: shown through `show` until answered (a pending one answers "cancel" on `close`). */
export class MismatchQuestion {
  private pending: ((go: boolean) => void) | null = null;

  constructor(private readonly show: (mismatches: HashMismatch[] | null) => void) {}

  readonly ask = (mismatches: HashMismatch[]): Promise<boolean> => {
    const answered = new Promise<boolean>((resolve) => {
      this.pending = (go) => {
        this.pending = null;
        this.show(null);
        resolve(go);
      };
    });
    // Shown once an answer can be taken: whoever sees the question may answer at once.
    this.show(mismatches);
    return answered;
  };

  answer(go: boolean): void {
    this.pending?.(go);
  }

  close(): void {
    this.answer(false);
  }
}
