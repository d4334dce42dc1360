// A tool's run state: busy while its commands work (with the busy mark of the navigation guard),
// and the error line. `work` runs the commands; its failure shows as the error text.
import { useCallback, useEffect, useRef, useState } from 'react';
import { errorMessage } from '../../api/appError';
import { withBusyMark } from './toolboxIo';

export function useToolRun() {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const work = useCallback(async (commands: () => Promise<void>) => {
    setBusy(true);
    try {
      await withBusyMark(commands);
    } catch (e) {
      setError(errorMessage(e));
    } finally {
      setBusy(false);
    }
  }, []);
  /** Runs the steps before the commands (dialogs); their failure shows too. */
  const prepare = useCallback(async <T>(steps: () => Promise<T>): Promise<T | null> => {
    try {
      return await steps();
    } catch (e) {
      setError(errorMessage(e));
      return null;
    }
  }, []);
  const clearError = useCallback(() => setError(''), []);
  return { busy, error, setError, clearError, work, prepare };
}

/** A signal that stops when the tool's screen is left (read it when work starts). */
export function useLeaveSignal(): () => AbortSignal {
  const controller = useRef(new AbortController());
  useEffect(() => {
    const c = new AbortController();
    controller.current = c;
    return () => c.abort();
  }, []);
  return useCallback(() => controller.current.signal, []);
}
