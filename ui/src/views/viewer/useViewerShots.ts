// The viewer's shot list: the target (address, stored key, core), the case folder, the material's
// shots in time order and the current index. Loads at start, on retry and whenever a new target
// is handed over (the window regains the focus, or the shell's `viewer:open` names an unknown shot).
// When the opener handed the target's record along, that shot is shown at once and the list
// (which takes longer the larger the material) follows.
import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import type { Shot } from '../../api/records';
import { listenCore } from '../../platform/coreEvents';
import { readJson } from '../../platform/localStore';
import { VIEWER_TARGET_KEY } from '../shots/shotActions';
import { handedShot, resolveTarget, sortShots, type ViewerTarget } from './viewerModel';

export type ListStatus = 'loading' | 'noTarget' | 'error' | 'ready';

export interface ViewerShots {
  status: ListStatus;
  error: string;
  caseDir: string;
  projectId: string;
  shots: Shot[];
  index: number;
  /** False while only the handed target is known, before the material's list is read. */
  complete: boolean;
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
    complete: false,
  });
  const handed = useRef<ViewerTarget | null>(null);
  const run = useRef(0);
  const listRef = useRef(list);
  listRef.current = list;

  const load = useCallback(
    async (fromQuery: boolean) => {
      const mine = ++run.current;
      const caseDirRead = api.caseDirGet().catch(() => '');
      const core = await api.viewerTarget().catch(() => null);
      const stored = readJson(VIEWER_TARGET_KEY);
      handed.current = resolveTarget({}, stored, core);
      const target = resolveTarget(fromQuery ? query : {}, stored, core);
      if (!target.projectId) {
        if (mine === run.current) setList((l) => ({ ...l, status: 'noTarget' }));
        return;
      }
      try {
        const listRead = api.shotsList(target.projectId);
        // Its failure is taken below, after the handed shot is shown.
        listRead.catch(() => undefined);
        const caseDir = (await caseDirRead) ?? '';
        const first = handedShot(stored, target);
        if (first && mine === run.current) {
          const only = { caseDir, projectId: target.projectId, shots: [first], index: 0 };
          setList({ status: 'ready', error: '', ...only, complete: false });
        }
        const shots = sortShots(await listRead);
        if (mine !== run.current) return;
        const index = Math.max(
          0,
          shots.findIndex((s) => s.id === target.shotId),
        );
        setList({
          status: shots.length ? 'ready' : 'loading',
          error: '',
          caseDir,
          projectId: target.projectId,
          shots,
          index,
          complete: true,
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

  // Steps asked for while only the handed shot is shown are taken once the list is there.
  const pendingSteps = useRef<number[]>([]);

  const moveTo = useCallback(
    async (index: number) => {
      const l = listRef.current;
      if (index < 0 || index >= l.shots.length || index === l.index) return;
      if (!(await beforeMove())) return;
      setList((cur) => ({ ...cur, index }));
    },
    [beforeMove],
  );

  /** Moves to the previous (-1) or next (+1) shot; a step beyond either end does nothing. */
  const step = useCallback(
    (delta: number) => {
      const l = listRef.current;
      if (!l.complete) pendingSteps.current.push(delta);
      else void moveTo(l.index + delta);
    },
    [moveTo],
  );
  useEffect(() => {
    const steps = pendingSteps.current;
    if (!list.complete || steps.length === 0) return;
    pendingSteps.current = [];
    const last = list.shots.length - 1;
    const to = steps.reduce((i, d) => (i + d >= 0 && i + d <= last ? i + d : i), list.index);
    void moveTo(to);
  }, [list, moveTo]);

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

  return { list, step, retry: () => load(true) };
}
