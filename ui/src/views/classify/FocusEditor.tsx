// Purpose and note of a key image for the shared detail editor: shown as saved at once, sent with
// `shot_set_focus` 600 ms after the last change (each change restarts the wait); the list takes the
// values once the core answered.
import { useEffect, useRef, useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import type { Shot } from '../../api/records';

export const FOCUS_DELAY_MS = 600;

export function useDelayedFocus(
  shot: Shot,
  onPatch: (id: number, patch: Partial<Shot>) => void,
  onError: (text: string) => void,
): { purpose: string; note: string; change: (purpose: string, note: string) => void } {
  const [focus, setFocus] = useState({ purpose: shot.focusPurpose ?? '', note: shot.focusNote ?? '' });
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const change = (purpose: string, note: string) => {
    setFocus({ purpose, note });
    clearTimeout(timer.current);
    timer.current = setTimeout(() => {
      api
        .shotSetFocus(shot.id, purpose, note)
        .then(() => onPatch(shot.id, { focusPurpose: purpose, focusNote: note }))
        .catch((e) => onError(errorMessage(e)));
    }, FOCUS_DELAY_MS);
  };
  return { ...focus, change };
}
