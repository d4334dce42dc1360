// The recovery state of a project for a view: the missing shots, a busy flag while re-capturing
// and the notice text. Reloads when the project changes, after each re-capture and removal, when
// shots change elsewhere (`qorvex:shots`) and when the window regains the focus.
import { useCallback, useEffect, useRef, useState } from 'react';
import { onPageEvent, PAGE_EVENTS } from '../../../events/pageEvents';
import type { ProjectView } from '../../../stores/caseStore';
import { listMissingShots, recaptureShots, recoverMessages, removeMissingShot, type MissingShot } from './missingShots';

export interface MissingShotsState {
  missing: MissingShot[];
  busy: boolean;
  notice: string;
  reload: () => Promise<void>;
  recover: () => Promise<string>;
  removeMissing: (shot: MissingShot) => Promise<void>;
}

export function useMissingShots(project: ProjectView): MissingShotsState {
  const [missing, setMissing] = useState<MissingShot[]>([]);
  const [busy, setBusy] = useState(false);
  const [notice, setNotice] = useState('');
  const projectRef = useRef(project);
  projectRef.current = project;
  const missingRef = useRef(missing);
  missingRef.current = missing;

  const reload = useCallback(async () => {
    const id = projectRef.current.id;
    if (!id) return;
    try {
      const list = await listMissingShots(id);
      if (projectRef.current.id === id) setMissing(list);
    } catch {
      // a failed reading keeps the list shown
    }
  }, []);

  useEffect(() => {
    setMissing([]);
    void reload();
  }, [project.id, reload]);

  // Shots deleted or captured elsewhere, and files changed while the window was in the background.
  useEffect(() => {
    const again = () => void reload();
    window.addEventListener('focus', again);
    const off = onPageEvent(PAGE_EVENTS.shots, again);
    return () => {
      window.removeEventListener('focus', again);
      off();
    };
  }, [reload]);

  const recover = useCallback(async () => {
    const list = missingRef.current;
    if (list.length === 0) return '';
    setBusy(true);
    setNotice('');
    try {
      const outcome = await recaptureShots(list, projectRef.current);
      await reload();
      const { message, notice: text } = recoverMessages(outcome);
      setNotice(text);
      return message;
    } finally {
      setBusy(false);
    }
  }, [reload]);

  const removeMissing = useCallback(
    async (shot: MissingShot) => {
      try {
        await removeMissingShot(shot, projectRef.current);
      } catch (e) {
        console.error('删除截图点失败', e);
      }
      await reload();
      setNotice('');
    },
    [reload],
  );

  return { missing, busy, notice, reload, recover, removeMissing };
}
