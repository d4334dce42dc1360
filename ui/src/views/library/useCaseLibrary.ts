// The list page's data: the scanned cases (rescanned on show, on `qorvex:project` and
// `qorvex:cases`), their statistics fetched one case after the other, the library folder shown,
// and the 3-second watch that notices case folders deleted outside the app (unloading the open
// case first when it is among them).
import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../api/commands';
import { onPageEvent, PAGE_EVENTS } from '../../events/pageEvents';
import { openCaseDir, unloadCase } from '../../stores/caseStore';
import type { CaseEntry } from './naming';
import { libraryFallbackWarning, libraryRoot } from './root';
import { readCaseStats, scanLibrary, type CaseStats } from './scan';

export const WATCH_INTERVAL_MS = 3000;

export function useCaseLibrary() {
  const [entries, setEntries] = useState<CaseEntry[] | null>(null);
  const [stats, setStats] = useState<Record<string, CaseStats>>({});
  const [root, setRoot] = useState('');
  const [warning, setWarning] = useState<string | null>(libraryFallbackWarning);
  const known = useRef(new Set<string>());
  const alive = useRef(true);

  const fetchStats = useCallback(async (list: CaseEntry[]) => {
    for (const e of list) {
      if (known.current.has(e.dir) || !alive.current) continue;
      known.current.add(e.dir);
      try {
        const s = await readCaseStats(e.dir);
        if (alive.current) setStats((prev) => ({ ...prev, [e.dir]: s }));
      } catch {
        known.current.delete(e.dir);
      }
    }
  }, []);

  const rescan = useCallback(async () => {
    try {
      const list = await scanLibrary();
      if (!alive.current) return;
      setEntries(list);
      setRoot(await libraryRoot());
      setWarning(libraryFallbackWarning());
      void fetchStats(list);
    } catch (e) {
      console.error('扫描案件列表失败', e);
      if (alive.current) setEntries((prev) => prev ?? []);
    }
  }, [fetchStats]);

  useEffect(() => {
    alive.current = true;
    void rescan();
    const offs = [
      onPageEvent(PAGE_EVENTS.project, () => void rescan()),
      onPageEvent(PAGE_EVENTS.cases, () => void rescan()),
    ];
    return () => {
      alive.current = false;
      offs.forEach((off) => off());
    };
  }, [rescan]);

  useEffect(() => {
    if (!entries || entries.length === 0) return;
    let checking = false;
    const timer = setInterval(async () => {
      if (checking) return;
      checking = true;
      try {
        const gone: string[] = [];
        for (const e of entries) if ((await api.fileExists(e.dir).catch(() => true)) === false) gone.push(e.dir);
        if (gone.length === 0) return;
        if (gone.includes(openCaseDir())) await unloadCase();
        await rescan();
      } finally {
        checking = false;
      }
    }, WATCH_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [entries, rescan]);

  return { entries, stats, root, warning, rescan };
}
