// The toolbox's histories: the record of each tool's runs as the core keeps it, and the hook that
// reads a tool's list when its screen opens and saves the whole list after each run, newest first,
// cut to ten entries.
import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import { ignoreFailure } from '../../api/ignoreFailure';
import { withNewEntries } from './toolboxLogic';

export interface RebuildRecord {
  input: string;
  output: string;
  startPage: number;
  ts: number;
}

export interface MergeRecord {
  inputs: string[];
  output: string;
  useFirstHeader: boolean;
  restartPageNum: boolean;
  ts: number;
}

export interface CompressRecord {
  input: string;
  output: string;
  originalBytes: number;
  compressedBytes: number;
  imageCount: number;
  savedPercent: number;
  ts: number;
}

export interface GenDocxRecord {
  inputDir: string;
  count: number;
  pages: number;
  output: string;
  imageBytes: number;
  docBytes: number;
  ts: number;
}

export interface ExtractRecord {
  input: string;
  output: string;
  count: number;
  ts: number;
}

export interface HistoryRecords {
  reorder: RebuildRecord;
  merge: MergeRecord;
  compress: CompressRecord;
  images: GenDocxRecord;
  extract: ExtractRecord;
}

export type ToolKey = keyof HistoryRecords;

const STORES: { [K in ToolKey]: { read: () => Promise<unknown[]>; save: (records: unknown) => Promise<null> } } = {
  reorder: { read: api.getRebuildHistory, save: api.saveRebuildHistory },
  merge: { read: api.getMergeHistory, save: api.saveMergeHistory },
  compress: { read: api.getCompressHistory, save: api.saveCompressHistory },
  images: { read: api.getGenDocxHistory, save: api.saveGenDocxHistory },
  extract: { read: api.getExtractHistory, save: api.saveExtractHistory },
};

/**
 * A tool's history: read once when the screen mounts (a failed read leaves it empty), and `add`,
 * which shows the new list at once and then saves it; a failed save calls `onSaveError` with the
 * failure's text.
 */
export function useHistory<K extends ToolKey>(tool: K, onSaveError: (detail: string) => void) {
  const [entries, setEntries] = useState<HistoryRecords[K][]>([]);
  const current = useRef(entries);
  const touched = useRef(false);
  useEffect(() => {
    let live = true;
    void ignoreFailure(
      STORES[tool].read().then((list) => {
        if (live && !touched.current) {
          current.current = list as HistoryRecords[K][];
          setEntries(current.current);
        }
      }),
      'an unreadable history shows as empty',
    );
    return () => {
      live = false;
    };
  }, [tool]);
  const add = useCallback(
    async (fresh: HistoryRecords[K][]) => {
      touched.current = true;
      const next = withNewEntries(current.current, fresh);
      current.current = next;
      setEntries(next);
      try {
        await STORES[tool].save(next);
      } catch (e) {
        onSaveError(errorMessage(e));
      }
    },
    [tool, onSaveError],
  );
  return { entries, add };
}
