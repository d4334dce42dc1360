// The page events the frame answers: the overlays it opens (quick guide, contact and version
// panels, agreement viewer), the presentation notice after each refusal, the settings page on a
// section, and the help centre's ways into the open case's tabs.
import { useEffect, useState } from 'react';
import { onPageEvent, PAGE_EVENTS } from '../events/pageEvents';
import { t } from '../i18n/translate';
import { notify } from '../views/common/notices';
import { goCaseTab, openAppSettings } from './navigation';

export type Overlay =
  { kind: 'about' } | { kind: 'contact' } | { kind: 'guide' } | { kind: 'agreement'; tab: 'terms' | 'privacy' } | null;

const showDemoBlocked = () => notify('info', t('demo.readonly.toast'), { shownMs: 1800, key: 'demo-blocked' });

export function useFrameEvents(onContactOpened: () => void) {
  const [overlay, setOverlay] = useState<Overlay>(null);

  useEffect(() => {
    const offs = [
      onPageEvent(PAGE_EVENTS.gotoAppSettings, (detail) => {
        const section = (detail as { section?: unknown } | undefined)?.section;
        openAppSettings(typeof section === 'string' ? section : 'lang');
      }),
      onPageEvent(PAGE_EVENTS.openGuide, () => setOverlay({ kind: 'guide' })),
      onPageEvent(PAGE_EVENTS.helpContact, () => {
        setOverlay({ kind: 'contact' });
        onContactOpened();
      }),
      onPageEvent(PAGE_EVENTS.helpVersion, () => setOverlay({ kind: 'about' })),
      onPageEvent(PAGE_EVENTS.openAgreement, (detail) =>
        setOverlay({ kind: 'agreement', tab: detail === 'privacy' ? 'privacy' : 'terms' }),
      ),
      onPageEvent(PAGE_EVENTS.demoBlocked, showDemoBlocked),
      // From outside the workspace (the help centre) these lead to the open case's tab, or to the
      // case list when no case is open; inside it the workspace switches the tab itself.
      onPageEvent(PAGE_EVENTS.gotoPlayer, () => goCaseTab('player')),
      onPageEvent(PAGE_EVENTS.gotoAssemble, () => goCaseTab('doc')),
    ];
    return () => offs.forEach((off) => off());
  }, [onContactOpened]);

  return { overlay, closeOverlay: () => setOverlay(null) };
}
