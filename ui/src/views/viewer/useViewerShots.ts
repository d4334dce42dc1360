// The viewer's shot list: the target (address, stored key, core), the case folder, the material's
// shots in time order and the current index. Loads at start, on retry and whenever a new target
// is handed over (the window regains the focus, or the shell's `viewer:open` names an unknown shot).
import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import type { Shot } from '../../api/records';
import { listenCore } from '../../platform/coreEvents';
import { readJson } from '../../platform/localStore';
import { VIEWER_TARGET_KEY } from '../shots/shotActions';
import { resolveTarget, sortShots, type ViewerTarget } from './viewerModel';

export type ListStatus = 'loading' | 'noTarget' | 'error' | 'ready';

export interface ViewerShots {
  status: ListStatus;
  error: string;
  caseDir: string;
  projectId: string;
  shots: Shot[];
  index: number;
}

const sameTarget = (a: ViewerTarget | null, b: ViewerTarget) =>
  !!a && a.projectId === b.projectId && a.shotId === b.shotId;

async function handedTarget(): Promise<ViewerTarget> {
  const core = await api.viewerTarget().catch(() => null);
  return resolveTarget({}, readJson(VIEWER_TARGET_KEY), core);
}

/**
 * `beforeMove` runs before the current shot changes (it saves); when it answers false the move
 * does not happen.
 */
export function useViewerShots(query: { project: string; shot: number }, beforeMove: () => Promise<boolean>) {
  const [list, setList] = useState<ViewerShots>({
    status: 'loading',
    error: '',
    caseDir: '',
    projectId: '',
    shots: [],
    index: 0,
  });
  const handed = useRef<ViewerTarget | null>(null);
  const run = useRef(0);
  const listRef = useRef(list);
  listRef.current = list;

  const load = useCallback(
    async (fromQuery: boolean) => {
      const mine = ++run.current;
      const core = await api.viewerTarget().catch(() => null);
      const stored = readJson(VIEWER_TARGET_KEY);
      handed.current = resolveTarget({}, stored, core);
      const target = resolveTarget(fromQuery ? query : {}, stored, core);
      if (!target.projectId) {
        if (mine === run.current) setList((l) => ({ ...l, status: 'noTarget' }));
        return;
      }
      try {
        const caseDir = await api.caseDirGet().catch(() => '');
        const shots = sortShots(await api.shotsList(target.projectId));
        if (mine !== run.current) return;
        const index = Math.max(
          0,
          shots.findIndex((s) => s.id === target.shotId),
        );
        setList({
          status: shots.length ? 'ready' : 'loading',
          error: '',
          caseDir: caseDir ?? '',
          projectId: target.projectId,
          shots,
          index,
        });
      } catch (e) {
        if (mine === run.current) setList((l) => ({ ...l, status: 'error', error: errorMessage(e) }));
      }
    },
    [query],
  );

  useEffect(() => {
    void load(true);
  }, [load]);

  const moveTo = useCallback(
    async (index: number) => {
      const l = listRef.current;
      if (index < 0 || index >= l.shots.length || index === l.index) return;
      if (!(await beforeMove())) return;
      setList((cur) => ({ ...cur, index }));
    },
    [beforeMove],
  );

  // A new target handed over while the window is open: on focus, and on the shell's `viewer:open`.
  useEffect(() => {
    const onFocus = async () => {
      const next = await handedTarget();
      if (!next.projectId || sameTarget(handed.current, next)) return;
      if (!(await beforeMove())) return;
      void load(false);
    };
    const onOpen = async (payload: unknown) => {
      const i = listRef.current.shots.findIndex((s) => s.id === payload);
      if (i >= 0) void moveTo(i);
      else if (await beforeMove()) void load(false);
    };
    window.addEventListener('focus', onFocus);
    const stop = listenCore('viewer:open', (p) => void onOpen(p));
    return () => {
      window.removeEventListener('focus', onFocus);
      stop();
    };
  }, [beforeMove, load, moveTo]);

  return { list, moveTo, retry: () => load(true) };
}
