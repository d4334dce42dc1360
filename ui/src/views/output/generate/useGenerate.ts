// The generate screen's state for its life: the session (started with the screen, its export
// stopped when the screen goes), the folder re-checked when the project's folders change, the
// busy flag handed to the editor, the case's naming defaults and the output settings (the print
// resolution kept in local storage).
import { useEffect, useRef, useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import { caseNamingDefaults } from '../../../stores/caseNaming';
import { useCurrentProject } from '../../../stores/caseHooks';
import { useStore } from '../../../stores/createStore';
import { readDpi, writeDpi } from './dpiSetting';
import { outputFolder, type NameParts } from './fileNames';
import { GenerateSession } from './generateSession';
import type { OutputSettings } from './OutputCard';

export function useGenerateSession(projectId: string, onBusy: (busy: boolean) => void) {
  const [session] = useState(() => new GenerateSession(projectId));
  const state = useStore(session.store);
  const project = useCurrentProject();
  const folder = outputFolder(project);
  useEffect(() => session.start(), [session]);
  useEffect(() => session.setFolder(folder), [session, folder]);
  // The editor's callback may change with each of its renders; the latest one is called.
  const busyRef = useRef(onBusy);
  busyRef.current = onBusy;
  useEffect(() => busyRef.current(state.busy), [state.busy]);
  useEffect(() => () => busyRef.current(false), []);
  return { session, state, project, folder };
}

/** The parts of the default name: the project, the case's book title and the fallbacks. */
export function useNameParts(projectName: string): NameParts {
  const { t, lang } = useI18n();
  const [caseBookTitle, setTitle] = useState('');
  useEffect(() => {
    let live = true;
    void caseNamingDefaults().then(
      (d) => live && setTitle(d.bookTitle),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [lang]);
  return { projectName, caseBookTitle, fallbackName: t('doc.bookName'), fallbackTitle: t('doc.bookSuffix') };
}

export function useOutputSettings() {
  const [settings, setSettings] = useState<OutputSettings>(() => ({
    format: 'docx',
    name: '',
    openAfter: false,
    compress: true,
    dpi: readDpi(),
  }));
  const change = (patch: Partial<OutputSettings>) => {
    const next = patch.dpi === undefined ? patch : { ...patch, dpi: writeDpi(patch.dpi) };
    setSettings((s) => ({ ...s, ...next }));
  };
  return { settings, change };
}
