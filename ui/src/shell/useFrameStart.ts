// The start of the application frame (once): the obsolete trust-title key goes, and the case
// library opens. Until it has, the cases page shows that the case database is opening; a warning
// it answers shows as a notice; a failure is reported and the frame goes on as if ready.
import { useEffect, useState } from 'react';
import { reportDiagnostic } from '../api/diagnostics';
import { removeKey } from '../platform/localStore';
import { notify } from '../views/common/notices';
import { views } from './viewRegistry';

export function useFrameStart(): { libraryReady: boolean } {
  const [libraryReady, setLibraryReady] = useState(!views.initCaseLibrary);

  useEffect(() => {
    removeKey('qorvex.trust.title.');
    if (!views.initCaseLibrary) return;
    views
      .initCaseLibrary()
      .then((r) => {
        if (r?.warning) notify('info', r.warning);
      })
      .catch((e: unknown) => {
        console.error(e);
        void reportDiagnostic('BOOT_DB_OPEN_FAILED', String(e));
      })
      .finally(() => setLibraryReady(true));
  }, []);

  return { libraryReady };
}
