// The notice line of a view: an error stays 5 s, a toast 2 s; a newer notice replaces the older.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';

export interface Notice {
  text: string;
  error: boolean;
}

export interface NoticeApi {
  current: Notice | null;
  error: (text: string) => void;
  toast: (text: string) => void;
}

export const ERROR_MS = 5000;
export const TOAST_MS = 2000;

export function useNotice(): NoticeApi {
  const [current, setCurrent] = useState<Notice | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const show = useCallback((text: string, error: boolean) => {
    clearTimeout(timer.current);
    setCurrent({ text, error });
    timer.current = setTimeout(() => setCurrent(null), error ? ERROR_MS : TOAST_MS);
  }, []);
  useEffect(() => () => clearTimeout(timer.current), []);
  const error = useCallback((text: string) => show(text, true), [show]);
  const toast = useCallback((text: string) => show(text, false), [show]);
  return useMemo(() => ({ current, error, toast }), [current, error, toast]);
}
