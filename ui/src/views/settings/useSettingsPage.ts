// The settings page's state: the settings of the settings store, the save of a change (with the
// `qorvex:settings` event and the saved notice), the machine's transcode default, the program
// version and the diagnostics consent.
import { useCallback, useEffect, useState } from 'react';
import { api } from '../../api/commands';
import { ignoreFailure } from '../../api/ignoreFailure';
import { t } from '../../i18n/translate';
import { shell } from '../../platform/shell';
import { publishSettings, readSettings, settingsStore, type Settings } from '../../settings/settings';
import { useStore } from '../../stores/createStore';
import { useNotices } from '../common/Notices';
import { machinePreset, type Preset } from './settingsMapping';

export const SAVED_MS = 1400;

export function useSettingsPage() {
  const settings = useStore(settingsStore);
  const [machineDefault, setMachineDefault] = useState<Preset>('medium');
  const [version, setVersion] = useState<string | null>(null);
  const [consent, setConsent] = useState(false);
  const { notify } = useNotices();

  useEffect(() => {
    let live = true;
    void ignoreFailure(
      api.transcodeDefaultPreset().then((v) => live && setMachineDefault(machinePreset(v))),
      'without the machine default the page offers "medium"',
    );
    void ignoreFailure(
      shell.appVersion().then((v) => live && setVersion(v)),
      'the version line stays empty',
    );
    void api.diagConsentGet().then((v) => live && setConsent(v === true));
    return () => {
      live = false;
    };
  }, []);

  /** Stores the settings a change produced (from a fresh read), tells the views and shows the saved notice. */
  const commit = useCallback(
    (change: (s: Settings) => Settings) => {
      const next = change(readSettings());
      publishSettings(next);
      notify('ok', t('settings.saved'), { shownMs: SAVED_MS, key: 'settings-saved', testId: 'settings-saved' });
    },
    [notify],
  );

  const update = useCallback((patch: Partial<Settings>) => commit((s) => ({ ...s, ...patch })), [commit]);

  const setDiagnostics = (on: boolean) => {
    setConsent(on);
    void api.diagConsentSet(on).catch(() => setConsent(!on));
  };

  return { settings, commit, update, machineDefault, version, consent, setDiagnostics };
}

export type SettingsPageState = ReturnType<typeof useSettingsPage>;
