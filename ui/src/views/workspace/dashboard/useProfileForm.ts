// The profile form of the dashboard: the fields as edited, the last saved copy, the save (one at a
// time) 2 s after the last change while the form is open, and the save of unsaved changes when
// the dashboard is left or the window closes.
import { useCallback, useEffect, useRef, useState } from 'react';
import { errorMessage } from '../../../api/appError';
import { useWindowFlush } from '../../../platform/useWindowFlush';
import { currentCaseInfo, flushWrites, patchCaseInfo } from '../../../stores/caseStore';
import { formOf, sameForm, type ProfileField, type ProfileForm } from './dashboard';

export const AUTOSAVE_MS = 2000;

export function useProfileForm(open: boolean) {
  const [form, setForm] = useState<ProfileForm>(() => formOf(currentCaseInfo()));
  const [saved, setSaved] = useState<ProfileForm>(form);
  const [saving, setSaving] = useState(false);
  const [savedAt, setSavedAt] = useState(0);
  const [error, setError] = useState('');
  const latest = useRef({ form, saved });
  latest.current = { form, saved };
  const inFlight = useRef<Promise<void> | null>(null);
  const dirty = !sameForm(form, saved);

  const save = useCallback(async () => {
    if (inFlight.current) await inFlight.current;
    const snapshot = latest.current.form;
    if (sameForm(snapshot, latest.current.saved)) return;
    const run = (async () => {
      setSaving(true);
      setError('');
      try {
        patchCaseInfo(snapshot);
        await flushWrites();
        setSaved(snapshot);
        setSavedAt(Date.now());
      } catch (e) {
        setError(errorMessage(e));
      } finally {
        setSaving(false);
      }
    })();
    inFlight.current = run;
    await run;
    inFlight.current = null;
  }, []);

  useEffect(() => {
    if (!open || !dirty) return;
    const timer = setTimeout(() => void save(), AUTOSAVE_MS);
    return () => clearTimeout(timer);
  }, [form, open, dirty, save]);

  useWindowFlush(save);

  // Leaving the dashboard saves what is not saved yet, without waiting.
  useEffect(
    () => () => {
      const { form: f, saved: s } = latest.current;
      if (sameForm(f, s) || !currentCaseInfo()) return;
      try {
        patchCaseInfo(f);
        void flushWrites();
      } catch (e) {
        console.error('案件信息写库失败', e);
      }
    },
    [],
  );

  return {
    form,
    dirty,
    saving,
    savedAt,
    error,
    change: (field: ProfileField, value: string) => setForm((f) => ({ ...f, [field]: value })),
    save,
    reset: () => setForm(latest.current.saved),
  };
}

export type ProfileFormState = ReturnType<typeof useProfileForm>;
