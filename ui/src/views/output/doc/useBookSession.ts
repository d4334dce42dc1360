// The editor's book session for the current project: loaded when the tab opens or the project
// changes, reloaded by the refresh, and kept in step with the shots (re-read on `qorvex:shots`,
// `qorvex:project` and window focus) without an undo step or a save.
import { useCallback, useEffect, useRef, useState } from 'react';
import { errorMessage } from '../../../api/appError';
import { ignoreFailure } from '../../../api/ignoreFailure';
import { BookSession, syncWithShots, type LayoutNote } from '../../../book';
import { onPageEvent, PAGE_EVENTS } from '../../../events/pageEvents';
import type { ProjectView } from '../../../stores/caseStore';
import { loadBook, readCaptions, readEditorShots, readNotes, tagsOfShots } from './bookLoader';
import type { EditorProfile } from './docProfileTexts';
import type { EditorShot } from './editorContract';
import { flushBookOnClose } from './flushOnClose';
import { bookShotsOf } from './layoutInputs';

export interface BookSessionData {
  session: BookSession | null;
  loading: boolean;
  /** The text of a failed load, shown in the toolbar. */
  loadError: string;
  shots: EditorShot[];
  notes: LayoutNote[];
  captions: Record<number, string>;
  /** Counts refreshes, so that views reading more of the project read again. */
  refreshes: number;
  refresh: () => Promise<number>;
  rereadShots: () => Promise<void>;
}

export function useBookSession(
  project: ProjectView,
  caseKey: string,
  caseName: string,
  profile: EditorProfile,
): BookSessionData {
  const [session, setSession] = useState<BookSession | null>(null);
  const [loading, setLoading] = useState(false);
  const [loadError, setLoadError] = useState('');
  const [shots, setShots] = useState<EditorShot[]>([]);
  const [notes, setNotes] = useState<LayoutNote[]>([]);
  const [captions, setCaptions] = useState<Record<number, string>>({});
  const [refreshes, setRefreshes] = useState(0);
  const latest = useRef({ project, caseKey, caseName, profile, session });
  latest.current = { project, caseKey, caseName, profile, session };
  const generation = useRef(0);

  /** Notes and captions, read after the book without holding it up. */
  const readExtras = useCallback((projectId: string, list: EditorShot[], gen: number) => {
    const stale = () => generation.current !== gen;
    void ignoreFailure(
      readNotes(projectId, list).then((n) => !stale() && setNotes(n)),
      'the book is laid out without notes until the next refresh',
    );
    void readCaptions(list, stale).then((c) => !stale() && setCaptions(c));
  }, []);

  const load = useCallback(
    async (inMemory: BookSession | null) => {
      const { project: p, caseKey: key, caseName: name, profile: prof } = latest.current;
      const gen = ++generation.current;
      if (!inMemory) setLoading(true);
      try {
        const loaded = await loadBook(p, key, name, prof, inMemory?.model ?? null);
        if (generation.current !== gen) return loaded.shots.length;
        setShots(loaded.shots);
        if (inMemory) inMemory.replace(loaded.model);
        else setSession(new BookSession(p.id, loaded.model, loaded.revision));
        setLoadError('');
        readExtras(p.id, loaded.shots, gen);
        return loaded.shots.length;
      } catch (e) {
        if (generation.current === gen) setLoadError(errorMessage(e));
        return 0;
      } finally {
        if (generation.current === gen) setLoading(false);
      }
    },
    [readExtras],
  );

  useEffect(() => {
    setSession(null);
    setShots([]);
    setNotes([]);
    setCaptions({});
    if (project.id) void load(null);
    return () => {
      generation.current += 1;
    };
  }, [project.id, load]);

  // A closing tab makes its pending save at once; closing the window stores it before the case
  // closes, after the inspector's fields have committed what was typed in them.
  useEffect(() => {
    if (!session) return undefined;
    const unregister = flushBookOnClose(session);
    return () => {
      unregister();
      session.dispose();
    };
  }, [session]);

  const rereadShots = useCallback(async () => {
    const { project: p, session: s } = latest.current;
    if (!p.id || !s) return;
    try {
      const list = await readEditorShots(p);
      if (latest.current.session !== s) return;
      setShots(list);
      s.replace(syncWithShots(s.model, bookShotsOf(list), tagsOfShots()));
    } catch {
      // the shots in hand stay
    }
  }, []);

  useEffect(() => {
    const again = () => void rereadShots();
    const offShots = onPageEvent(PAGE_EVENTS.shots, again);
    const offProject = onPageEvent(PAGE_EVENTS.project, again);
    window.addEventListener('focus', again);
    return () => {
      offShots();
      offProject();
      window.removeEventListener('focus', again);
    };
  }, [rereadShots]);

  const refresh = useCallback(async () => {
    const s = latest.current.session;
    if (!s) return 0;
    await s.saveNow();
    await rereadShots();
    const count = await load(s);
    setRefreshes((n) => n + 1);
    return count;
  }, [load, rereadShots]);

  return { session, loading, loadError, shots, notes, captions, refreshes, refresh, rereadShots };
}
