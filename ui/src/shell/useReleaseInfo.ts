// The release information the frame shows: the running version (null until known or when the shell
// cannot tell), a newer release for this platform when there is one, and the contact details,
// fetched again when the contact panel opens on stale information.
import { useCallback, useEffect, useState } from 'react';
import { shell } from '../platform/shell';
import type { KnownUpdate } from './AboutPanel';
import { fetchSoftwareInfo, isStale, knownUpdate, softwareInfo } from './softwareInfo';

export function useReleaseInfo(isMac: boolean) {
  const [version, setVersion] = useState<string | null>(null);
  const [update, setUpdate] = useState<KnownUpdate | null>(null);
  const [contact, setContact] = useState(softwareInfo().contact);

  useEffect(() => {
    void Promise.all([fetchSoftwareInfo(), shell.appVersion().catch(() => null)]).then(([info, running]) => {
      setContact(info.contact);
      if (typeof running !== 'string') return;
      setVersion(running);
      setUpdate(knownUpdate(info.version, running, isMac));
    });
  }, [isMac]);

  const refreshContact = useCallback(() => {
    if (isStale()) void fetchSoftwareInfo().then((info) => setContact(info.contact));
  }, []);

  return { version, update, contact, refreshContact };
}
