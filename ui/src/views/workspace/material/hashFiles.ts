// Whole-file SHA-256 of source files by the core, three files at a time. Missing files and failed
// hashes are skipped; the callback hears each finished path; an aborted signal stops the workers
// before their next path.
import { api } from '../../../api/commands';

export interface FileHash {
  hash: string;
  hashMs: number;
}

export type HashProgress = (done: number, total: number, path: string) => void;

const WORKERS = 3;

export async function hashFiles(
  paths: string[],
  onProgress?: HashProgress,
  signal?: AbortSignal,
): Promise<Record<string, FileHash>> {
  const out: Record<string, FileHash> = {};
  let next = 0;
  let done = 0;
  const worker = async () => {
    while (next < paths.length && !signal?.aborted) {
      const path = paths[next++];
      try {
        if (await api.fileExists(path)) {
          const reply = await api.hashVideo(path);
          if (reply.hash) out[path] = { hash: reply.hash, hashMs: Date.now() };
        }
      } catch {
        // a file that cannot be hashed keeps no hash
      }
      done += 1;
      onProgress?.(done, paths.length, path);
    }
  };
  await Promise.all(Array.from({ length: Math.min(WORKERS, paths.length) }, worker));
  return out;
}
