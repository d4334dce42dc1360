// The settings page's state: the settings as last read or saved, the save of a change (with the
// `qorvex:settings` event and the saved toast), the machine's transcode default, the program
// version and the diagnostics consent.
import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../api/commands';
import { emitPageEvent, PAGE_EVENTS } from '../../events/pageEvents';
import { shell } from '../../platform/shell';
import { readSettings, saveSettings, type Settings } from '../../settings/settings';
import { machinePreset, type Preset } from './settingsMapping';

export const SAVED_TOAST_MS = 1400;

export function useSettingsPage() {
  const [settings, setSettings] = useState<Settings>(readSettings);
  const [savedToast, setSavedToast] = useState(false);
  const [machineDefault, setMachineDefault] = useState<Preset>('medium');
  const [version, setVersion] = useState<string | null>(null);
  const [consent, setConsent] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);

  useEffect(() => {
    let live = true;
    void api.transcodeDefaultPreset().then((v) => live && setMachineDefault(machinePreset(v)), () => {});
    void shell.appVersion().then((v) => live && setVersion(v), () => {});
    void api.diagConsentGet().then((v) => live && setConsent(v === true));
    return () => {
      live = false;
      clearTimeout(timer.current);
    };
  }, []);

  /** Stores the settings a change produced (from a fresh read), tells the views and shows the toast. */
  const commit = useCallback((change: (s: Settings) => Settings) => {
    const next = change(readSettings());
    saveSettings(next);
    setSettings(next);
    emitPageEvent(PAGE_EVENTS.settings);
    setSavedToast(true);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setSavedToast(false), SAVED_TOAST_MS);
  }, []);

  const update = useCallback((patch: Partial<Settings>) => commit((s) => ({ ...s, ...patch })), [commit]);

  const setDiagnostics = (on: boolean) => {
    setConsent(on);
    void api.diagConsentSet(on).catch(() => setConsent(!on));
  };

  return { settings, commit, update, savedToast, machineDefault, version, consent, setDiagnostics };
}

export type SettingsPageState = ReturnType<typeof useSettingsPage>;
