// The duplicates tab's analysis: one run at a time over the project's shot folder, with progress
// that only belongs to the current run and never goes back, a stop, regrouping when the threshold
// moves (marks stay), and deletion of images with their shot records.
import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../api/commands';
import { isAppError } from '../../api/appError';
import { ignoreFailure } from '../../api/ignoreFailure';
import type { DedupProgress, ImageSignature } from '../../api/records';
import { t } from '../../i18n/translate';
import { registerBackgroundTask } from '../../shell/navGuard';
import { caseRelativePath } from '../../stores/caseStore';
import { deleteShot } from '../shots/shotActions';
import { acceptsProgress, groupDuplicates, toggleMark, withoutPaths, type DuplicateGroup, type Mark } from './grouping';

export interface DedupState {
  result: ImageSignature[] | null;
  groups: DuplicateGroup[];
  threshold: number;
  marks: Map<string, Mark>;
  notice: string;
  progress: { done: number; total: number } | null;
  analysing: boolean;
  stopping: boolean;
  deleting: boolean;
}

export function useDedupAnalysis(folder: string, initialThreshold: number) {
  const [s, setS] = useState<DedupState>({
    result: null,
    groups: [],
    threshold: initialThreshold,
    marks: new Map(),
    notice: '',
    progress: null,
    analysing: false,
    stopping: false,
    deleting: false,
  });
  const run = useRef({ current: 0, finished: true, lastDone: 0 });
  const state = useRef(s);
  state.current = s;
  const patch = (p: Partial<DedupState>) => setS((cur) => ({ ...cur, ...p }));

  // Leaving the tab stops a running analysis.
  useEffect(() => () => void ignoreFailure(api.cancelAnalyze(), 'no analysis may be running'), []);

  const start = useCallback(async () => {
    if (!folder) {
      patch({ notice: t('dedup.notice.no.dir') });
      return;
    }
    const r = ++run.current.current;
    Object.assign(run.current, { finished: false, lastDone: 0 });
    const release = registerBackgroundTask();
    patch({ analysing: true, progress: { done: 0, total: 0 }, notice: '' });
    try {
      const reply = await api.analyzeDir(folder, (payload) => {
        const p = payload as DedupProgress;
        if (!acceptsProgress(run.current, r, p.done)) return;
        run.current.lastDone = p.done;
        patch({ progress: { done: p.done, total: p.total } });
      });
      const items = reply;
      setS((cur) => ({
        ...cur,
        result: items,
        groups: groupDuplicates(items, cur.threshold),
        marks: new Map(),
        notice: items.length ? '' : t('dedup.notice.empty.dir'),
      }));
    } catch (e) {
      const cancelled = isAppError(e) && e.code === 'DEDUP.CANCELLED';
      patch({
        notice: cancelled
          ? t('error.DEDUP.CANCELLED')
          : t('dedup.analyze.failed', { detail: e instanceof Error ? e.message : String(e) }),
      });
    } finally {
      release();
      if (r === run.current.current) {
        run.current.finished = true;
        patch({ analysing: false, progress: null, stopping: false });
      }
    }
  }, [folder]);

  const stop = useCallback(() => {
    if (state.current.stopping) return;
    patch({ stopping: true });
    api.cancelAnalyze().catch(() => patch({ stopping: false }));
  }, []);

  const setThreshold = useCallback((threshold: number) => {
    setS((cur) => ({ ...cur, threshold, groups: cur.result ? groupDuplicates(cur.result, threshold) : cur.groups }));
  }, []);

  const mark = useCallback(
    (name: string, m: Mark) => setS((cur) => ({ ...cur, marks: toggleMark(cur.marks, name, m) })),
    [],
  );

  /** Deletes the images one by one; stops at the presentation-mode refusal. Answers the count handled. */
  const remove = useCallback(async (images: ImageSignature[]) => {
    if (images.length === 0) return 0;
    patch({ deleting: true });
    const release = registerBackgroundTask();
    const removed = new Set<string>();
    try {
      for (const img of images) {
        await deleteShot(img.path, caseRelativePath(img.path));
        removed.add(img.path);
      }
    } catch {
      // Refused in presentation mode; the refusal was announced.
    } finally {
      release();
    }
    setS((cur) => ({
      ...cur,
      deleting: false,
      notice: t('dedup.delete.done', { count: removed.size }),
      ...(removed.size > 0 && {
        marks: new Map(),
        groups: cur.groups.map((g) => withoutPaths(g, removed)),
        result: cur.result?.filter((sig) => !removed.has(sig.path)) ?? null,
      }),
    }));
    return removed.size;
  }, []);

  return { state: s, start, stop, setThreshold, mark, remove };
}
